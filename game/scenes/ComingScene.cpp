#include "game/scenes/ComingScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/Context.h"
#include "game/lang/GameStrings.h"
#include "game/dialog/Dialog.h"
#include "game/dialog/PopupMotion.h"
#include "game/dialog/SlideLeftPanel.h"
#include "game/scenes/ComingPanel.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/LanguageSelector.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/UiBuilder.h"

namespace ComingScene {

namespace {
engine::GameObject* panel(engine::Context& ctx, int titleTextId) {
    SceneCommon::skyBehind(SceneCommon::mainCamera());
    auto* canvas = UiBuilder::canvas("Canvas");
    Dialog::DefaultParent = canvas->gameObject();
    engine::GameObject* root = UiBuilder::panel(canvas->gameObject(), "SlidePanel");
    UiBuilder::image(root, "Panel", "UI/PanelFrame", {0, 0}, {343, 560});
    UiBuilder::localLabel(root, "Title", titleTextId, 28, UiBuilder::TEXT_ON_LIGHT, {0, 200}, {260, 48}, true);
    auto* back = UiBuilder::button(root, "CloseButton", "UI/CloseButton", "", {140, 250}, {44, 44});

    auto* animator = root->addComponent<engine::anim::Animator>(PopupMotion::slideLeftPanel());
    auto* slide = root->addComponent<SlideLeftPanel>();
    slide->Anim = animator;
    animator->setOperation("AnimatorOpend", *slide, [slide] { slide->AnimatorOpend(); });
    animator->setOperation("AnimatorClosed", *slide, [slide] { slide->AnimatorClosed(); });
    root->addComponent<ComingPanel>(slide, back, [&ctx] {
        ctx.scenes().load(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::TITLE));
    });
    return root;
}
}  // namespace

void build(engine::Context& ctx, int titleTextId) { panel(ctx, titleTextId); }

void buildInfo(engine::Context& ctx) {
    engine::GameObject* root = panel(ctx, GameStrings::SCENE_TITLES::INFO().meta.Id);
    LanguageSelector::build(root, {0, -200});
}

}  // namespace ComingScene
