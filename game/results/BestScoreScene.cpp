/*
 * Fills the result screen for a score and offers to share it. awake() makes this canvas the parent
 * for dialogs, then start() shows the last score, picks the trophy clip and slides the panel in.
 * The buttons lead to Close() and Share(), and slidOut() loads the scene that SceneFlow names as
 * the exit. The displayed and the shared score both come from ScoreManager::getLastScoreValue().
 */
#include "game/results/BestScoreScene.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Share.h"
#include "engine/render/Display.h"
#include "game/persistence/AppDataPath.h"
#include "game/share/ShareManager.h"
#include "game/animation/SpriteNumbers.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"
#include "game/dialog/Dialog.h"
#include "game/lang/GameStrings.h"
#include "game/persistence/ScoreManager.h"
#include "game/results/TrophyClips.h"
#include "game/scenes/SceneFlow.h"
#include "game/scenes/UiBuilder.h"

using S = GameDefine::SceneIndex;

std::string BestScoreScene::shareText(int score) {
    // The score goes in as plain digits without grouping: 12345 becomes "12345".
    return Mirubo::lang::Format(GameStrings::SHARE::GOT_SCORE().load(), std::to_string(score));
}

void BestScoreScene::awake() {
    if (mainCanvas) Dialog::DefaultParent = mainCanvas->gameObject();
}

void BestScoreScene::start() {
    UiBuilder::localize(textTitle, GameStrings::SCORE().meta.Id);
    scoreDisplay->ChangeNumber(ScoreManager::getLastScoreValue());
    // The last argument of setAnimation() is the loop flag: the best-score clip repeats, the other
    // plays once.
    if (ScoreManager::isLastBestScore()) {
        skeletonAnimation->setAnimation(0, TrophyClips::BEST_SCORE, true);
    } else {
        skeletonAnimation->setAnimation(0, TrophyClips::HIGH_SCORE, false);
        // Nothing in this class starts the confetti, so a score that is not the best has to turn
        // it off: stop the emitter, clear the particles already out, then switch its object off.
        particleKamifubuki->stop();
        particleKamifubuki->clear();
        particleKamifubuki->gameObject()->setActive(false);
    }
    slideIn();
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::BEST_SCORE);
}

void BestScoreScene::connectButtons() {
    // The handlers capture `this`, so the buttons must not outlive the scene object.
    buttonClose->onClick.add([this] { Close(); });
    buttonShare->onClick.add([this] { Share(); });
}

void BestScoreScene::Share() {
    // The score is read again at the click, not taken from the display.
    shareScreenshot(shareText(ScoreManager::getLastScoreValue()));
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::CLICK_BTN());
}

void BestScoreScene::shareScreenshot(const std::string& text) {
    // The share manager refuses a second share while one is under way, and any without a network.
    ShareManager::Share_screenShot(text, [this, life = lifeFlag()] {
        // The callback may come after this scene is gone. `life` is held by value and is checked
        // before shares_ is touched, as `this` could be dangling by then.
        if (life->alive) ++shares_;
    });
}

// The target is asked for at the moment of leaving, so the exit rule stays in SceneFlow and not in
// this screen.
void BestScoreScene::slidOut() { loadScene(SceneFlow::exitOf(S::BESTSCORE)); }

void BestScoreScene::dumpFields(nlohmann::json& out) const {
    // The panel writes its own fields first; "shares" is then added to the same object.
    ResultPanel::dumpFields(out);
    out["shares"] = shares_;
}
