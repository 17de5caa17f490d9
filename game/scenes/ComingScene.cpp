#include "game/scenes/ComingScene.h"

#include "engine/core/Context.h"
#include "game/lang/GameStrings.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/LanguageSelector.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/UiBuilder.h"

namespace ComingScene {

namespace {
engine::GameObject* panel(engine::Context& ctx, int titleTextId) {
    SceneCommon::mainCamera();
    auto* canvas = UiBuilder::canvas("Canvas");
    UiBuilder::image(canvas->gameObject(), "Panel", "UI/PanelFrame", {0, 0}, {343, 560});
    UiBuilder::localLabel(canvas->gameObject(), "Title", titleTextId, 28, UiBuilder::TEXT_ON_LIGHT, {0, 200}, {260, 48},
                          true);
    auto* back = UiBuilder::button(canvas->gameObject(), "CloseButton", "UI/CloseButton", "", {140, 250}, {44, 44});
    back->onClick.add([&ctx] { ctx.scenes().load(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::TITLE)); });
    return canvas->gameObject();
}
}  // namespace

void build(engine::Context& ctx, int titleTextId) { panel(ctx, titleTextId); }

void buildInfo(engine::Context& ctx) {
    engine::GameObject* canvas = panel(ctx, GameStrings::SCENE_TITLES::INFO().meta.Id);
    LanguageSelector::build(canvas, {0, -200});
}

}  // namespace ComingScene
