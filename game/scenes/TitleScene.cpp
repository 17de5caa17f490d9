#include "game/scenes/TitleScene.h"

#include "engine/core/Context.h"
#include "game/dialog/Dialog.h"
#include "game/persistence/GameEvalute.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/SaveNotice.h"
#include "game/promotion/TitleSceneMiruboAdsIcon.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/SceneChangeManager.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/UiBuilder.h"

namespace TitleScene {

void build(engine::Context& ctx) {
    SaveManager::Initarize();  // counts the launch
    // Progress and scores were read once at the start of the run (RecordsAtStart).
    if (SceneChangeManager::hasGameCompleted) {
        SceneChangeManager::hasGameCompleted = false;
        GameEvalute::AddCount();
    }
    SceneCommon::mainCamera();
    SceneCommon::sprite(nullptr, "Logo", "Title/Logo", {0, 1.6f, 0}, 1);
    SceneCommon::garden();

    auto* canvas = UiBuilder::canvas("Canvas");
    Dialog::DefaultParent = canvas->gameObject();
    UiBuilder::label(canvas->gameObject(), "Title", "Catnap Blocks", 36, UiBuilder::TEXT_ON_LIGHT, {0, -40},
                     {340, 60}, true);
    auto* play = UiBuilder::iconButton(canvas->gameObject(), "GameButton", "UI/Button/Accent", "UI/Icons/Play", {0, -130},
                                       {200, 64}, {40, 40});
    // Told once a run: a save kept aside, or progress that cannot be saved.
    if (const std::string notice = SaveNotice::take(); !notice.empty())
        UiBuilder::label(canvas->gameObject(), "SaveNotice", notice, 15, UiBuilder::TEXT_ON_LIGHT, {0, -215},
                         {330, 70});
    TitleSceneMiruboAdsIcon::Place(canvas->gameObject(), -290);
    play->onClick.add([&ctx] { ctx.scenes().load(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::GAME)); });
}

}  // namespace TitleScene
