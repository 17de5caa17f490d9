#pragma once

namespace engine {
class Context;
}

/// Registers every scene of the game in build order.
void registerGameScenes(engine::Context& ctx);
