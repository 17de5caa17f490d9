#pragma once
#include <string>

namespace engine {
class Context;
}

/// A screen whose content comes later: the background and its name, and a way back to the title.
namespace ComingScene {
void build(engine::Context& ctx, const std::string& title);
}
