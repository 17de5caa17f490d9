/*
 * Builds the objects that screens have in common: the two cameras, the fitted canvas panels, world
 * sprites and the sliding panel. The sky camera copies its settings from the main camera, so that
 * one has to be made and adjusted first. Likewise the canvas and its panels must exist before
 * fitDisplay, which hands them to the fitter and starts it. The sliding screen shows the whole
 * order from camera to panel.
 */
#include "game/scenes/SceneCommon.h"

#include "engine/core/Context.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/sky/SkyController.h"
#include "engine/ui/Canvas.h"
#include "engine/anim/Animator.h"
#include "game/dialog/Dialog.h"
#include "game/dialog/PopupMotion.h"
#include "game/dialog/SlideLeftPanel.h"
#include "game/scenes/DisplayManager.h"
#include "game/scenes/UiBuilder.h"
#include "engine/anim/Animator.h"

namespace SceneCommon {

engine::Camera* mainCamera(engine::Color background) {
    auto* o = engine::GameObject::create("Main Camera");
    o->setTag("MainCamera");
    o->transform().setLocalPosition({0, 0, -10});
    auto* cam = o->addComponent<engine::Camera>();
    cam->size = MAIN_CAMERA_SIZE;
    cam->backgroundColor = background;
    return cam;
}

engine::Camera* skyBehind(engine::Camera* mainCamera) {
    auto* o = engine::GameObject::create("Background Camera");
    o->transform().setLocalPosition(mainCamera->transform().localPosition());
    auto* bg = o->addComponent<engine::Camera>();
    // Position and size are copied once here; a later change to the main camera does not reach
    // this one through this code.
    bg->size = mainCamera->size;
    // The lower depth draws the sky first. The main camera must then not clear, or it would wipe
    // the sky away.
    bg->depth = mainCamera->depth - 1;
    bg->backgroundColor = mainCamera->backgroundColor;
    mainCamera->clearFlags = engine::Camera::ClearFlags::Nothing;
    // Takes out the sky's bit alone and keeps the other layers; if the layer were 8, bit 0x100
    // would go.
    mainCamera->cullingMask &= ~(1u << SkyController::SKY_LAYER);
    SkyController::Place(bg);
    return bg;
}

void fitDisplay(engine::Camera* camera, engine::Canvas* canvas, engine::GameObject* safeArea,
                engine::GameObject* scaledScreen) {
    auto* o = engine::GameObject::create("DisplayManager");
    // The object stays inactive while its fields are filled, so the fitter comes to life with
    // camera, canvas and panels already set.
    o->setActive(false);
    auto* d = o->addComponent<Mirubo::DisplayManager>();
    d->Banner = Mirubo::BannerPosition::Top;
    d->MainCamera = camera;
    d->Scaler = canvas;
    d->SafeAreaTransform = safeArea;
    d->ScaledScreen = scaledScreen;
    o->setActive(true);
}

// Two nested panels are needed because the outer one is fitted to the safe area while the inner
// one keeps the whole layout and is shrunk into it.
engine::GameObject* scaledScreen(engine::Canvas* canvas, engine::Camera* camera) {
    engine::GameObject* safeArea = UiBuilder::panel(canvas->gameObject(), "SafeArea");
    engine::GameObject* screen = UiBuilder::panel(safeArea, "Screen");
    fitDisplay(camera, canvas, safeArea, screen);
    return screen;
}

engine::GameObject* sprite(engine::GameObject* parent, const std::string& name, const std::string& path,
                           engine::Vec3 position, int sortingOrder) {
    auto* o = engine::GameObject::create(name, parent);
    o->transform().setLocalPosition(position);
    auto* r = o->addComponent<engine::SpriteRenderer>(o->context().resources().load<engine::Sprite>(path));
    r->sortingOrder = sortingOrder;
    return o;
}

engine::GameObject* slidingScreen(const std::string& name, SlideLeftPanel*& slide, engine::Canvas** canvasOut) {
    engine::Camera* camera = mainCamera();
    skyBehind(camera);
    auto* canvas = UiBuilder::canvas("Canvas");
    // Set for each such scene, so dialogs opened without a parent of their own land on this
    // scene's canvas.
    Dialog::DefaultParent = canvas->gameObject();
    engine::GameObject* safeArea = UiBuilder::panel(canvas->gameObject(), "SafeArea");
    fitDisplay(camera, canvas, safeArea);
    engine::GameObject* root = UiBuilder::panel(safeArea, name);
    UiBuilder::image(root, "Panel", "UI/PanelFrame", {0, 0}, {343, 560});
    auto* animator = root->addComponent<engine::anim::Animator>(PopupMotion::slideLeftPanel());
    slide = root->addComponent<SlideLeftPanel>();
    slide->Anim = animator;
    // `slide` is a reference to the caller's variable, which may be gone when the animation ends;
    // the callbacks therefore capture a copy of the pointer.
    SlideLeftPanel* s = slide;
    animator->setOperation("AnimatorOpend", *s, [s] { s->AnimatorOpend(); });
    animator->setOperation("AnimatorClosed", *s, [s] { s->AnimatorClosed(); });
    if (canvasOut) *canvasOut = canvas;
    return root;
}

engine::GameObject* garden() {
    auto* g = engine::GameObject::create("Garden");
    // Scaled by 1.05, its 6 units become 6.3, just over the 6.17 needed.
    auto* hedge = sprite(g, "Hedge", "GameScean/Garden", {0, -4.3f, 0}, -10);
    // A touch wider than its 6 units, so that it still reaches both edges where the board's
    // world is shrunk under the banner (6.17 units across).
    hedge->transform().setLocalScale({1.05f, 1, 1});
    return g;
}

SlidingScreen slidingScreen(int titleTextId) {
    SlidingScreen screen;
    screen.root = slidingScreen("SlidePanel", screen.slide, &screen.canvas);
    UiBuilder::localLabel(screen.root, "Title", titleTextId, 28, UiBuilder::TEXT_ON_LIGHT, {0, 200}, {260, 48}, true);
    // At 44 units square around (140, 250) the button spans 118 to 162 across and 228 to 272 up,
    // inside the frame's half size of 171.5 by 280.
    screen.closeButton = UiBuilder::button(screen.root, "CloseButton", "UI/CloseButton", "", {140, 250}, {44, 44});
    return screen;
}

}  // namespace SceneCommon
