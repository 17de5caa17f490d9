#include "game/scenes/ComingScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/Context.h"
#include "game/dialog/Dialog.h"
#include "game/dialog/PopupMotion.h"
#include "game/dialog/SlideLeftPanel.h"
#include "game/scenes/ComingPanel.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/UiBuilder.h"

namespace ComingScene {

void build(engine::Context& ctx, const std::string& title) {
    SceneCommon::mainCamera();
    auto* canvas = UiBuilder::canvas("Canvas");
    Dialog::DefaultParent = canvas->gameObject();
    engine::GameObject* root = UiBuilder::panel(canvas->gameObject(), "SlidePanel");
    UiBuilder::image(root, "Panel", "UI/PanelFrame", {0, 0}, {343, 560});
    UiBuilder::label(root, "Title", title, 28, UiBuilder::TEXT_ON_LIGHT, {0, 200}, {300, 48}, true);
    auto* back = UiBuilder::button(root, "CloseButton", "UI/CloseButton", "", {140, 250}, {44, 44});

    auto* animator = root->addComponent<engine::anim::Animator>(PopupMotion::slideLeftPanel());
    auto* slide = root->addComponent<SlideLeftPanel>();
    slide->Anim = animator;
    animator->setOperation("AnimatorOpend", *slide, [slide] { slide->AnimatorOpend(); });
    animator->setOperation("AnimatorClosed", *slide, [slide] { slide->AnimatorClosed(); });
    root->addComponent<ComingPanel>(slide, back, [&ctx] {
        ctx.scenes().load(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::TITLE));
    });
}

}  // namespace ComingScene
