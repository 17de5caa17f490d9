#pragma once
#include "game/scenes/GameDefine.h"

namespace engine {
class Context;
}

/// A screen whose content comes later: the background and its heading (the text
/// `titleTextId` in the player's language), and a close button that leaves it the way
/// the scene flow says for `scene`.
namespace ComingScene {
void build(engine::Context& ctx, GameDefine::SceneIndex scene, int titleTextId);
}
