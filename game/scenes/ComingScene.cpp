#include "game/scenes/ComingScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/Context.h"
#include "game/dialog/Dialog.h"
#include "game/dialog/PopupMotion.h"
#include "game/dialog/SlideLeftPanel.h"
#include "game/scenes/ComingPanel.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/SceneFlow.h"
#include "game/scenes/UiBuilder.h"

namespace ComingScene {

namespace {
engine::GameObject* panel(GameDefine::SceneIndex scene, int titleTextId) {
    engine::Camera* camera = SceneCommon::mainCamera();
    SceneCommon::skyBehind(camera);
    auto* canvas = UiBuilder::canvas("Canvas");
    Dialog::DefaultParent = canvas->gameObject();
    engine::GameObject* safeArea = UiBuilder::panel(canvas->gameObject(), "SafeArea");
    SceneCommon::fitDisplay(camera, canvas, safeArea);
    engine::GameObject* root = UiBuilder::panel(safeArea, "SlidePanel");
    UiBuilder::image(root, "Panel", "UI/PanelFrame", {0, 0}, {343, 560});
    UiBuilder::localLabel(root, "Title", titleTextId, 28, UiBuilder::TEXT_ON_LIGHT, {0, 200}, {260, 48}, true);
    auto* back = UiBuilder::button(root, "CloseButton", "UI/CloseButton", "", {140, 250}, {44, 44});

    auto* animator = root->addComponent<engine::anim::Animator>(PopupMotion::slideLeftPanel());
    auto* slide = root->addComponent<SlideLeftPanel>();
    slide->Anim = animator;
    animator->setOperation("AnimatorOpend", *slide, [slide] { slide->AnimatorOpend(); });
    animator->setOperation("AnimatorClosed", *slide, [slide] { slide->AnimatorClosed(); });
    root->addComponent<ComingPanel>(slide, back, [scene] { SceneFlow::leave(scene); });
    return root;
}
}  // namespace

void build(engine::Context&, GameDefine::SceneIndex scene, int titleTextId) { panel(scene, titleTextId); }

}  // namespace ComingScene
