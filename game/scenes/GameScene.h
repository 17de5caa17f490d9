#pragma once
#include "engine/core/GameObject.h"

namespace engine {
class Context;
class GameObject;
}
namespace Assets::Scripts::GameSean {
class GameBoard;
}

/// The board scene: the 10 x 10 board, the three slots and the pieces.
namespace GameScene {

/// World layout of the board scene, shared by the scene and its tests.
inline constexpr float BOARD_Y = 0.6f;
inline constexpr float SLOT_Y = -2.95f;
/// The target display, in layout units from the canvas centre.
inline constexpr float TARGET_FRAME_Y = -296;
inline constexpr float SLOT_SPACING = 1.8f;

void build(engine::Context& ctx);
/// Lays out the board's object: its picture, slots and diving-cat provider, given to `gb`.
void layOutBoard(Assets::Scripts::GameSean::GameBoard& gb);
/// The board with its picture, slots and diving-cat provider, as the scene lays it out
/// (inactive until the caller activates it). `Board` is the game's board or a kind of it.
template <class Board = Assets::Scripts::GameSean::GameBoard>
Board* buildBoard() {
    auto* root = engine::GameObject::create("GameBoard");
    root->setActive(false);
    Board* gb = root->addComponent<Board>();
    layOutBoard(*gb);
    return gb;
}
/// The target display on `canvas`, set as the board's UnlockUI.
void buildTargetDisplay(Assets::Scripts::GameSean::GameBoard* gb, engine::GameObject* canvas);

}  // namespace GameScene
