#pragma once

namespace engine {
class Context;
}

/// The title screen: the logo and the way into a game.
namespace TitleScene {
void build(engine::Context& ctx);
}
