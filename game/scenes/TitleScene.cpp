#include "game/scenes/TitleScene.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "game/dialog/Dialog.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/SaveDataError.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/ScoreManager.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/UiBuilder.h"

namespace TitleScene {

namespace {
/// Progress and scores come from their files; a file that cannot be read is reported
/// and the game goes on with what it has in memory.
void loadRecords() {
    try {
        ProgressManager::load();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("progress could not be read: ") + e.what());
    }
    try {
        ScoreManager::load();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("scores could not be read: ") + e.what());
    }
}
}  // namespace

void build(engine::Context& ctx) {
    SaveManager::Initarize();  // counts the launch
    loadRecords();
    SceneCommon::mainCamera();
    SceneCommon::sprite(nullptr, "Logo", "Title/Logo", {0, 1.6f, 0}, 1);
    SceneCommon::garden();

    auto* canvas = UiBuilder::canvas("Canvas");
    Dialog::DefaultParent = canvas->gameObject();
    UiBuilder::label(canvas->gameObject(), "Title", "Catnap Blocks", 36, UiBuilder::TEXT_ON_LIGHT, {0, -40},
                     {340, 60}, true);
    auto* play = UiBuilder::button(canvas->gameObject(), "GameButton", "UI/Button/Accent", "Play", {0, -130}, {200, 64});
    play->onClick.add([&ctx] { ctx.scenes().load(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::GAME)); });
}

}  // namespace TitleScene
