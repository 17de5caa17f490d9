/*
 * Runs the title screen: it prepares the ads, wires the buttons and the back key, and carries
 * presses on to other scenes. awake() does what needs no buttons, and start() the rest, once the
 * scene builder has set the button fields. The button handlers first ask ButtonsLive(), which
 * holds them off while the tutorial question is open or a cloud transition runs. Changes to
 * progress made here are saved on the spot through saveProgress(), which logs a failure instead of
 * letting it stop the title.
 */
#include "game/scenes/TitleSean.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/AppControl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"
#include "game/collection/CharaCompleteDialog.h"
#include "game/dialog/AndroidBackBtn.h"
#include "game/dialog/Dialog.h"
#include "game/lang/GameStrings.h"
#include "game/mediation/MiruboMediation.h"
#include "game/persistence/ProgressManager.h"
#include "game/promotion/ZkInfoManager.h"
#include "game/scenes/GameDefine.h"
#include "game/share/ShareManager.h"
#include "game/scenes/SceneChangeManager.h"
#include "game/scenes/SceneTransitionCloudsAnime.h"

namespace {
int sceneIndex(GameDefine::SceneIndex s) { return BuildIndexEx::GetBuildIndex(s); }

/// Saves progress at once; a failure is logged and the change stays in memory for the next save.
void saveProgress(const char* what) {
    try {
        ProgressManager::save();
    } catch (const std::exception& e) {
        engine::Log::error(std::string(what) + " was not saved: " + e.what());
    }
}
}  // namespace

void TitleSean::awake() {
    MiruboMediation& ads = MiruboMediation::instance(context());
    ads.initialize();
    // An ad kind may be absent, so each getter is checked for null here and in start().
    if (auto* video = ads.rewardBasedVideo()) video->LoadAd();
    SceneChangeManager::Instance();
    // The callback captures nothing and writes to a static, so the answer may come after this
    // title is gone.
    ZkInfo::manager::Instance()->GetInfo(
        [](const ZkInfo::InfoData& info) { ShareManager::DefaultTxt = ZkInfo::manager::ShareText(info); });
    SceneChangeManager::currentScene = GameDefine::SceneIndex::TITLE;
}

void TitleSean::start() {
    MiruboMediation& ads = MiruboMediation::instance(context());
    if (auto* banner = ads.banner()) banner->LoadAd();
    if (auto* interstitial = ads.interstitial()) interstitial->LoadAd();
    if (auto* native = ads.nativeAds1()) native->LoadAd();
    if (auto* native = ads.nativeAds2()) native->LoadAd();
    attachShareListeners();
    // CatsButton and the other buttons are used unchecked and must be set by now; NewCatPicture is
    // optional.
    if (ProgressManager::isThereUnreadCat()) newIcons_.Add(CatsButton->gameObject());
    if (NewCatPicture) NewCatPicture->setActive(ProgressManager::isThereCatNotOpened());
    IGameSound::get(context()).PlayBGM(GameSoundsNames::BGM::GAME_SCENE, true);
    GameButton->onClick.add([this] { OnGameButton(); });
    CatsButton->onClick.add([this] { OnSceneButton(sceneIndex(GameDefine::SceneIndex::CATS)); });
    InfoButton->onClick.add([this] { OnSceneButton(sceneIndex(GameDefine::SceneIndex::INFO)); });
    RankingButton->onClick.add([this] { OnSceneButton(sceneIndex(GameDefine::SceneIndex::RANKING)); });
    AndroidBackBtn::Instance();  // the key is watched even with nothing to close
    // These two events outlive the title, so their tokens are kept for onDestroy(). A review
    // listener left behind would pay the reward once more for the same result.
    backToken_ = AndroidBackBtn::OnClickEmpty().add([this] { OnBackKeyEmpty(); });
    reviewToken_ = GameEvalute::OnResult().add(&TitleSean::rewardReview);
    started_ = true;
    if (AllCatsCompleteDue(AfterGame)) openAllCatsComplete();
    SceneChangeManager::ShowAdIfAcceptable();
}

void TitleSean::onDestroy() {
    // A title destroyed before start() has no tokens to remove.
    if (!started_) return;
    AndroidBackBtn::OnClickEmpty().remove(backToken_);
    GameEvalute::OnResult().remove(reviewToken_);
}

bool TitleSean::ButtonsLive() const { return !question_ && !SceneTransitionCloudsAnime::InProgress(); }

void TitleSean::OnGameButton() {
    if (!ButtonsLive()) return;
    if (ProgressManager::hasHelpSeen()) {
        SceneTransitionCloudsAnime::TransitionScene(sceneIndex(GameDefine::SceneIndex::GAME));
        return;
    }
    openQuestion();
}

void TitleSean::openQuestion() {
    using Q = GameStrings::SHOW_TUTORIAL;
    Dialog::Setting s;
    s.ContetsTxt = Q::CONTENT().load();
    s.LeftBtn = Dialog::BtnSetting{Q::BTN_LEFT().load(), [this] {
                                       ProgressManager::isHelpBeforeGame = true;
                                       context().scenes().load(sceneIndex(GameDefine::SceneIndex::TUTORIAL));
                                   }};
    s.RightBtn = Dialog::BtnSetting{Q::BTN_RIGHT().load(), [] {
                                        SceneTransitionCloudsAnime::TransitionScene(
                                            sceneIndex(GameDefine::SceneIndex::GAME));
                                    }};
    Dialog* d = Dialog::CreateAndShow(std::move(s), MainCanvas ? MainCanvas->gameObject() : nullptr);
    question_ = d;
    // Answered once it is asked: the next press goes straight to the board.
    ProgressManager::setHelpHasSeen(true);
    // Saved while the question is still open, so leaving without an answer counts as answered too.
    saveProgress("the tutorial answer");
}

void TitleSean::attachShareListeners() {
    // Once a run: every later screenshot share, on any screen, hides the banner and shows it again.
    static bool attached = false;
    if (attached) return;
    attached = true;
    // These listeners are not removed and outlast this title, so they capture nothing and look up
    // the current context and banner when a share happens.
    ShareManager::OnStartScreenShotShare().add([] {
        if (!engine::Context::hasCurrent()) return;
        if (auto* banner = MiruboMediation::instance(engine::Context::current()).banner()) banner->HideBannerView();
    });
    ShareManager::OnEndScreenShotShare().add([] {
        if (!engine::Context::hasCurrent()) return;
        if (auto* banner = MiruboMediation::instance(engine::Context::current()).banner()) banner->ShowBannerView();
    });
}

// Due after a finished game, until the dialog has been seen, when the level is at its maximum and
// the cats 1 to CAT_COUNT are all open; the top level with one cat still closed is not enough.
bool TitleSean::AllCatsCompleteDue(bool afterGame) {
    if (!afterGame || ProgressManager::getHasCompleteDialogSeen()) return false;
    if (ProgressManager::getCatLevel() < ProgressManager::MAX_CAT_LEVEL) return false;
    for (int id = 1; id <= CAT_COUNT; ++id)
        if (!ProgressManager::isCatOpened(id)) return false;
    return true;
}

void TitleSean::openAllCatsComplete() {
    // Marked and saved before the dialog appears, so once the save succeeds, a run that ends with
    // the dialog open does not bring it back.
    ProgressManager::setHasCompleteDialogSeen(true);
    saveProgress("the all-cats dialog being seen");
    CharaCompleteDialog::Show(MainCanvas ? MainCanvas->gameObject() : nullptr);
}

void TitleSean::OnSceneButton(int index) {
    if (!ButtonsLive()) return;
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::CLICK_BTN());
    context().scenes().load(index);
}

void TitleSean::OnBackKeyEmpty() {
    // The platform's control is asked first, and the app quits directly where there is none; with
    // neither, the key does nothing.
    if (auto* control = context().service<engine::AppControl>()) control->requestQuit();
    else if (auto* app = context().service<engine::App>()) app->quit();
}

void TitleSean::rewardReview(GameEvalute::ResultState result) {
    if (result != GameEvalute::ResultState::StartEvalute) return;
    const int count = ProgressManager::getItemChangeCount();
    const int limit = std::numeric_limits<int>::max();
    // Compares against limit - REVIEW_ITEMS because the plain sum could overflow. With a reward of
    // 3, say, a count of limit - 2 stops at limit, while limit - 3 still adds up exactly.
    ProgressManager::setItemChangeCount(count > limit - REVIEW_ITEMS ? limit : count + REVIEW_ITEMS);
    saveProgress("the review reward");
}

void TitleSean::dumpFields(nlohmann::json& out) const {
    out["buttonsLive"] = ButtonsLive();
    out["questionOpen"] = static_cast<bool>(question_);
    out["catsMarked"] = NewIconCreator::HasNewIcon(CatsButton ? CatsButton->gameObject() : nullptr);
}
