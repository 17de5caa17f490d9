#include "game/scenes/ComingScene.h"

#include "engine/core/Context.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/UiBuilder.h"

namespace ComingScene {

void build(engine::Context& ctx, const std::string& title) {
    SceneCommon::skyBehind(SceneCommon::mainCamera());
    auto* canvas = UiBuilder::canvas("Canvas");
    UiBuilder::image(canvas->gameObject(), "Panel", "UI/PanelFrame", {0, 0}, {343, 560});
    UiBuilder::label(canvas->gameObject(), "Title", title, 28, UiBuilder::TEXT_ON_LIGHT, {0, 200}, {300, 48}, true);
    auto* back = UiBuilder::button(canvas->gameObject(), "CloseButton", "UI/CloseButton", "", {140, 250}, {44, 44});
    back->onClick.add([&ctx] { ctx.scenes().load(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::TITLE)); });
}

}  // namespace ComingScene
