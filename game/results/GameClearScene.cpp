/*
 * Picks a cat, repeats its flip animation with a pause between runs, shows the next tip and moves
 * on to the next scene, directly or through an interstitial. awake() requests the interstitial
 * early, so that it may be loaded by the time the panel has slid out. slidOut() then loads the
 * scene itself or leaves that to the interstitial's callbacks and the timeout in update(). These
 * paths can overlap; they all end in loadScene(), which acts on the first call only.
 */
#include "game/results/GameClearScene.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/render/Display.h"
#include "engine/ui/Image.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/animation/ImageFlipAnime.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"
#include "game/chara/CharaResourcesProvider.h"
#include "game/dialog/Dialog.h"
#include "game/dialog/SlideLeftPanel.h"
#include "game/lang/GameStrings.h"
#include "game/lang/langFontSettngLoader.h"
#include "game/mediation/MiruboMediation.h"
#include "game/persistence/ProgressManager.h"
#include "game/results/CatsTips.h"
#include "game/scenes/SceneFlow.h"
#include "game/scenes/UiBuilder.h"

using S = GameDefine::SceneIndex;

std::vector<int> GameClearScene::newestOpenedCats() {
    std::vector<int> cats;
    // With cats 2, 5, 9 and 14 opened this gives 14, 9, 5; with none opened the list is empty and
    // chooseCat() falls back to cat 1.
    for (int id = LAST_CAT_ID; id >= 1 && static_cast<int>(cats.size()) < CAT_CHOICES; --id)
        if (ProgressManager::isCatOpened(id)) cats.push_back(id);
    return cats;
}

int GameClearScene::chooseCat(std::vector<int> candidates, engine::Random& random,
                              const std::function<Sprites(int)>& frames, Sprites& sprites) {
    // Each miss shortens this call's own copy of the list, so there are at most as many tries as
    // candidates.
    while (!candidates.empty()) {
        const auto pick = candidates.begin() + random.range(0, static_cast<int>(candidates.size()));
        sprites = frames(*pick);
        if (!sprites.empty()) return *pick;
        candidates.erase(pick);  // its frames are missing: another one
    }
    // The fallback is not checked, so sprites may still be empty; playCat() tests for that before
    // it takes the front frame.
    sprites = frames(1);
    return 1;
}

void GameClearScene::awake() {
    if (mainCanvas) Dialog::DefaultParent = mainCanvas->gameObject();
    requestInterstitial();
}

void GameClearScene::start() {
    UiBuilder::localize(textMessage, GameStrings::GAME_CLEARED().meta.Id);
    UiBuilder::localize(buttonNextText, GameStrings::NEXT().meta.Id);
    // Has to run before playCat() and prepareCatFrames(), which both read Sprites_.
    catId_ = chooseCat(newestOpenedCats(), context().effectsRandom(),
                       [](int id) { return CharaResourcesProvider::GetSprites(CharaAnimeType::IDLE, id); }, Sprites_);
    playCat();
    showTip();
    slideIn();
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::END_GAME);
    startTask(prepareCatFrames());
}

engine::Task GameClearScene::prepareCatFrames() {
    // The first frame makes the cat's first picture; the pictures of the frames after it are
    // made in the background while it shows, so the flip does not stop to make each one.
    co_await engine::nextFrame();
    auto* display = context().service<engine::Display>();
    if (!display || !animationRender || !mainCanvas) co_return;
    for (const auto& sprite : Sprites_)
        if (sprite) animationRender->prepareAhead(*display, mainCanvas->scaleFactor(), *sprite);
}

void GameClearScene::playCat() {
    // The end of a run only sets frameTimer; update() counts it down and calls playCat() again,
    // which closes the loop.
    FlipAnime->Play(Sprites_, ANIM_FRAME_DURATION, [this] { frameTimer = animationIntervalTime; });
    // Between two runs the cat rests on its first frame rather than the empty picture.
    if (!Sprites_.empty()) FlipAnime->DefaultSprite = Sprites_.front();
}

void GameClearScene::showTip() {
    engine::Settings& settings = context().settings();
    std::shared_ptr<CatsTips> tips = CatsTips::current();
    const int count = tips ? static_cast<int>(tips->param.size()) : 0;
    // The default of -1 makes the first game show tip 0.
    tipIndex_ = CatsTips::nextIndex(settings.getInt(TIP_INDEX_KEY, -1), count);
    if (tipIndex_ < 0) {
        tipCard->setActive(false);
        return;
    }
    // Stored as soon as it is chosen, so the next game continues from here; without tips the
    // stored value stays as it was.
    settings.setInt(TIP_INDEX_KEY, tipIndex_);
    const CatsTips::Param& tip = tips->param[static_cast<std::size_t>(tipIndex_)];
    tipTitle->text = tip.title;
    tipContext->text = tip.contents;
}

void GameClearScene::update() {
    // Unscaled time keeps this wait independent of the game's time scale. afterAd_ stays set after
    // the timeout, so loadScene() is called again on later frames and ignores the repeats.
    if (afterAd_ && !adOpened_) {
        adWait_ += context().time().unscaledDeltaTime();
        if (adWait_ >= AD_OPEN_WAIT) loadScene(*afterAd_);
    }
    if (frameTimer <= 0) return;
    frameTimer -= context().time().deltaTime();
    if (frameTimer <= 0) playCat();
}

void GameClearScene::onDisable() {
    ResultPanel::onDisable();
    if (FlipAnime) FlipAnime->Stop();
    // Zero means no pause is running, so update() will not restart the flip with the cleared
    // frames.
    frameTimer = 0;
    Sprites_.clear();
    stopWatchingInterstitial();
}

void GameClearScene::onDestroy() { stopWatchingInterstitial(); }

void GameClearScene::connectButtons() {
    buttonNext->onClick.add([this] { Close(); });
}

void GameClearScene::slidOut() {
    const S next = SceneFlow::exitOf(S::GAMECLEAR);
    if (!showInterstitial(next)) loadScene(next);
}

void GameClearScene::requestInterstitial() {
    if (Mirubo::Mediation::IInterstitialClient* ad = MiruboMediation::Interstitial()) ad->LoadAd();
}

bool GameClearScene::showInterstitial(S next) {
    Mirubo::Mediation::IInterstitialClient* ad = MiruboMediation::Interstitial();
    if (!ad || !ad->IsLoaded()) return false;
    // Set before anything is subscribed or shown: update() and stopWatchingInterstitial() both
    // take it as the sign that an interstitial is under way.
    afterAd_ = next;
    adWait_ = 0;
    adOpened_ = false;
    openToken_ = ad->OnAdOpening.add([this] { adOpened_ = true; });
    failToken_ = ad->OnAdFailedToLoad.add([this, next](const std::string&) { loadScene(next); });
    ad->ShowInterstitial({this, [this, next] { loadScene(next); }});
    return true;
}

void GameClearScene::stopWatchingInterstitial() {
    // afterAd_ also tells whether the two tokens are in use, so the call from onDestroy() after
    // the one from onDisable() does nothing.
    if (!afterAd_) return;
    afterAd_.reset();
    MiruboMediation* facade = MiruboMediation::find(context());
    if (Mirubo::Mediation::IInterstitialClient* ad = facade ? facade->interstitial() : nullptr) {
        ad->OnAdOpening.remove(openToken_);
        ad->OnAdFailedToLoad.remove(failToken_);
    }
}

void GameClearScene::dumpFields(nlohmann::json& out) const {
    ResultPanel::dumpFields(out);
    out["catId"] = catId_;
    out["tipIndex"] = tipIndex_;
    out["frameTimer"] = frameTimer;
    out["frames"] = Sprites_.size();
    out["waitingForInterstitial"] = afterAd_.has_value();
}
