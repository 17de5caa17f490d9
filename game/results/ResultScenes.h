#pragma once

namespace engine {
class Context;
}

/// The screens after a game, each the builder of its scene.
namespace ResultScenes {
void buildGameClear(engine::Context& ctx);
void buildScore(engine::Context& ctx);
void buildBestScore(engine::Context& ctx);
void buildRanking(engine::Context& ctx);
}  // namespace ResultScenes
