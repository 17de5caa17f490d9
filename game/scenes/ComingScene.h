#pragma once

namespace engine {
class Context;
}

/// A screen whose content comes later: the background and its heading (the text
/// `titleTextId` in the player's language), and a way back to the title.
namespace ComingScene {
void build(engine::Context& ctx, int titleTextId);
/// The information screen: the same, with the language selector.
void buildInfo(engine::Context& ctx);
}
