#include "game/scenes/TitleScene.h"

#include "engine/core/Context.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"
#include "game/dialog/Dialog.h"
#include "game/persistence/GameEvalute.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/SaveNotice.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/SceneChangeManager.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/SettingsPopup.h"
#include "game/scenes/UiBuilder.h"

namespace TitleScene {

void build(engine::Context& ctx) {
    SaveManager::Initarize();  // counts the launch
    // Progress and scores were read once at the start of the run (RecordsAtStart).
    if (SceneChangeManager::hasGameCompleted) {
        SceneChangeManager::hasGameCompleted = false;
        GameEvalute::AddCount();
    }
    // The music starts here and runs on through every scene; a track already on keeps going.
    IGameSound::get(ctx).PlayBGM(GameSoundsNames::BGM::GAME_SCENE, true);
    SceneCommon::skyBehind(SceneCommon::mainCamera());
    SceneCommon::sprite(nullptr, "Logo", "Title/Logo", {0, 1.6f, 0}, 1);
    SceneCommon::garden();

    auto* canvas = UiBuilder::canvas("Canvas");
    Dialog::DefaultParent = canvas->gameObject();
    // The name sits on the sky: a plate keeps it readable in every sky, night included.
    UiBuilder::image(canvas->gameObject(), "TitleBacking", "UI/PanelFrame", {0, -40}, {330, 76});
    UiBuilder::label(canvas->gameObject(), "Title", "Catnap Blocks", 36, UiBuilder::TEXT_ON_LIGHT, {0, -40},
                     {340, 60}, true);
    auto* play = UiBuilder::iconButton(canvas->gameObject(), "GameButton", "UI/Button/Accent", "UI/Icons/Play", {0, -130},
                                       {200, 64}, {40, 40});
    // Told once a run: a save kept aside, or progress that cannot be saved.
    if (const std::string notice = SaveNotice::take(); !notice.empty())
        UiBuilder::label(canvas->gameObject(), "SaveNotice", notice, 15, UiBuilder::TEXT_ON_LIGHT, {0, -215},
                         {330, 70});
    auto* settings = UiBuilder::iconButton(canvas->gameObject(), "SettingsButton", "UI/Button/Light", "UI/Icons/SoundOn",
                                           {140, 285}, {56, 56}, {32, 32});
    settings->onClick.add([canvas] {
        IGameSound::get().PlaySE(GameSoundsNames::SE::CLICK_BTN());
        SettingsPopup::open(canvas->gameObject());
    });
    play->onClick.add([&ctx] {
        IGameSound::get(ctx).PlaySE(GameSoundsNames::SE::CLICK_BTN());
        ctx.scenes().load(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::GAME));
    });
}

}  // namespace TitleScene
