#pragma once

namespace engine {
class Context;
}

/// A scene that shows every piece of the engine at work: sprites with drawing order
/// and alpha, a camera background, texts in English and Japanese, a button with a
/// sound, a drop-down and particles.
namespace DemoScene {
void build(engine::Context& ctx);
}
