#pragma once
#include "game/scenes/GameDefine.h"

/// Where each screen leads when it is left: the one place that knows the moves
/// between scenes after the board.
namespace SceneFlow {

/// The scene a screen goes to when it is closed (close button, back key, end).
GameDefine::SceneIndex exitOf(GameDefine::SceneIndex from);
/// Leaves `from` for its exit; the board is entered behind the clouds.
void leave(GameDefine::SceneIndex from);
/// Goes to `to`: the board behind the clouds, anything else at once.
void go(GameDefine::SceneIndex to);

}  // namespace SceneFlow
