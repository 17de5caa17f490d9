#include "game/scenes/TitleScene.h"

#include "engine/core/Context.h"
#include "engine/input/Input.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/UiBuilder.h"

namespace TitleScene {

namespace {
/// Until the title's own flow lands: the play button, or Enter, opens the board.
class TitleKeys : public engine::Component {
public:
    std::string typeName() const override { return "TitleKeys"; }
};
}  // namespace

void build(engine::Context& ctx) {
    SceneCommon::mainCamera();
    SceneCommon::sprite(nullptr, "Logo", "Title/Logo", {0, 1.6f, 0}, 1);
    auto* garden = engine::GameObject::create("Garden");
    SceneCommon::sprite(garden, "Hedge", "GameScean/Garden", {0, -4.3f, 0}, -10);

    auto* canvas = UiBuilder::canvas("Canvas");
    UiBuilder::label(canvas->gameObject(), "Title", "Catnap Blocks", 36, UiBuilder::TEXT_ON_LIGHT, {0, -40},
                     {340, 60}, true);
    auto* play = UiBuilder::button(canvas->gameObject(), "GameButton", "UI/Button/Accent", "Play", {0, -130}, {200, 64});
    play->onClick.add([&ctx] { ctx.scenes().load(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::GAME)); });
}

}  // namespace TitleScene
