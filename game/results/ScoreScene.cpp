/*
 * Shows the last score and a native advertisement, then goes on to the scene SceneFlow names.
 * awake() asks for the advertisement, which is placed at once if it is loaded and otherwise when
 * its loaded event arrives. waitingForAd_ tells whether loadedToken_ is in use, and disabling or
 * destroying the screen ends the wait.
 */
#include "game/results/ScoreScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/animation/SpriteNumbers.h"
#include "game/dialog/Dialog.h"
#include "game/lang/GameStrings.h"
#include "game/mediation/MiruboMediation.h"
#include "game/persistence/ScoreManager.h"
#include "game/scenes/SceneFlow.h"
#include "game/scenes/UiBuilder.h"

using S = GameDefine::SceneIndex;

void ScoreScene::awake() {
    if (mainCanvas) Dialog::DefaultParent = mainCanvas->gameObject();
    if (NativeAdsParent) NativeAdsParent->setActive(true);
    showNativeAd();
}

void ScoreScene::start() {
    UiBuilder::localize(textTitle, GameStrings::SCORE().meta.Id);
    if (textMessage) UiBuilder::localize(textMessage, GameStrings::CONGRATULATIONS().meta.Id);
    scoreDisplay->ChangeNumber(ScoreManager::getLastScoreValue());
    slideIn();
}

void ScoreScene::onDisable() {
    ResultPanel::onDisable();
    stopWaitingForNativeAd();
}

void ScoreScene::connectButtons() {
    buttonClose->onClick.add([this] { Close(); });
}

// Dropping the handlers as the close starts leaves the button without effect during the slide-out.
void ScoreScene::closing() { buttonClose->onClick.clear(); }

void ScoreScene::slidOut() { loadScene(SceneFlow::exitOf(S::SCORE)); }

void ScoreScene::onDestroy() { stopWaitingForNativeAd(); }

void ScoreScene::showNativeAd() {
    Mirubo::Mediation::INativeAdClient* ad = MiruboMediation::NativeAds1();
    if (!ad) return;  // no advertising here: the frame stays empty
    ad->LoadAd();
    if (ad->IsLoaded()) {
        ad->LoadObj(NativeAdsParent);
        return;
    }
    waitingForAd_ = true;
    loadedToken_ = ad->OnNativeAdLoaded.add([this] {
        // The wait ends before the advertisement is placed, so a later loaded event does not fill
        // the frame again.
        stopWaitingForNativeAd();
        if (Mirubo::Mediation::INativeAdClient* loaded = MiruboMediation::NativeAds1()) loaded->LoadObj(NativeAdsParent);
    });
}

void ScoreScene::stopWaitingForNativeAd() {
    // Reached from the event, onDisable() and onDestroy(); the flag makes every call after the
    // first do nothing.
    if (!waitingForAd_) return;
    waitingForAd_ = false;
    MiruboMediation* facade = MiruboMediation::find(context());
    if (Mirubo::Mediation::INativeAdClient* ad = facade ? facade->nativeAds1() : nullptr) ad->OnNativeAdLoaded.remove(loadedToken_);
}
