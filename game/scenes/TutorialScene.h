#pragma once

namespace engine {
class Context;
class GameObject;
}
namespace Assets::Scripts::GameSean {
class TutorialBoard;
class TutorialTxt;
}

/// The tutorial scene: the board with its slots, the instruction panel above it, the
/// guiding hand over the pieces and the target marker between the board and the pieces.
namespace TutorialScene {

/// Layout units of the canvas: the instruction panel's centre above the board and its size.
inline constexpr float PANEL_Y = 256;
inline constexpr float PANEL_WIDTH = 343;
inline constexpr float PANEL_HEIGHT = 120;
/// Drawing orders: the marker over the board and slots, under every chip; the hand over
/// the pieces, even while they are dragged or erased.
inline constexpr int MARKER_SORTING_ORDER = 4;
inline constexpr int HAND_SORTING_ORDER = 400;
/// The fingertip of the hand picture stands at 35 % of its width.
inline constexpr float HAND_OFFSET_X_RATIO = -0.15f;

void build(engine::Context& ctx);
/// The board with its slots, marker and hand, as the scene lays it out (inactive until
/// the caller activates it); it leaves the tutorial through the scene flow.
Assets::Scripts::GameSean::TutorialBoard* buildBoard();
/// The instruction panel with its label under `parent` (a canvas).
Assets::Scripts::GameSean::TutorialTxt* buildText(engine::GameObject* parent);

}  // namespace TutorialScene
