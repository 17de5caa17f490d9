#pragma once
#include <string>

#include "engine/core/Math.h"

class SlideLeftPanel;
namespace engine {
class Button;
class Camera;
class Canvas;
class GameObject;
}
class SlideLeftPanel;

/// Pieces every scene starts from.
namespace SceneCommon {

/// World units of half the visible height: the 9:16 game area shows 5.625 x 10 units.
inline constexpr float MAIN_CAMERA_SIZE = 5;
/// The warm evening tone behind every screen until the sky takes over.
inline constexpr engine::Color BACKGROUND = engine::Color::hex(0xF7C79A);

/// The main camera, tagged "MainCamera".
engine::Camera* mainCamera(engine::Color background = BACKGROUND);
/// The sky behind the scene: a background camera under `mainCamera` that fills the window,
/// handed to the one sky (placed now if this is the first scene). The main camera then
/// draws over it without clearing and leaves the sky's layer to it. Answers the background camera.
engine::Camera* skyBehind(engine::Camera* mainCamera);
/// The scene's layout fitter, keeping `camera`, `canvas` and the panel `safeArea` fitted to the
/// window, with the band of the advertising banner at the top kept free: the title loads the
/// banner and it stays on every screen after it for the rest of the run (hidden only around a
/// screenshot share), so every scene leaves it room. `scaledScreen`, when given, is a panel
/// under `safeArea` holding a screen laid out on the whole layout together with the world of
/// `camera` (the board's): both are shrunk into the safe area (DisplayManager::ScaledScreen).
void fitDisplay(engine::Camera* camera, engine::Canvas* canvas, engine::GameObject* safeArea,
                engine::GameObject* scaledScreen = nullptr);
/// A canvas's safe area panel and, under it, the panel of a screen laid out on the whole layout
/// and shrunk into the safe area (see fitDisplay); answers the inner one.
engine::GameObject* scaledScreen(engine::Canvas* canvas, engine::Camera* camera);
/// The garden hedge along the bottom of the screen, behind everything.
engine::GameObject* garden();
/// A full-screen panel screen: the main camera with the sky behind, a canvas (the dialogs'
/// parent) fitted to the window, and on it the panel `name` that slides in from the right
/// and out to the left (its SlideLeftPanel is answered in `slide`), framed by the panel picture.
engine::GameObject* slidingScreen(const std::string& name, SlideLeftPanel*& slide, engine::Canvas** canvas = nullptr);
/// A world sprite at `position` with a drawing order.
engine::GameObject* sprite(engine::GameObject* parent, const std::string& name, const std::string& path,
                           engine::Vec3 position, int sortingOrder);

/// A full-screen panel on the sky that slides in and out: its frame, its heading (the
/// text `titleTextId` in the player's language) and a close button at the top right.
struct SlidingScreen {
    engine::Canvas* canvas = nullptr;
    engine::GameObject* root = nullptr;
    SlideLeftPanel* slide = nullptr;
    engine::Button* closeButton = nullptr;
};
/// Builds the scene's camera, sky, canvas (the dialogs' default parent) and such a panel.
SlidingScreen slidingScreen(int titleTextId);

}  // namespace SceneCommon
