/*
 * Bridges a delegate that cannot fetch its video and the facade's interstitial. OnCantLoadAds
 * starts a fetch, update() polls it, and a ready interstitial arms a subscription to OnAdStarted.
 * That event then shows the interstitial, and its close rewards through the delegate and disarms.
 */
#include "game/mediation/AdmobCantShowVideoClient.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "game/mediation/ICantLoadAdsDelegate.h"
#include "game/mediation/MiruboMediation.h"

namespace Mirubo::Mediation {

void AdmobCantShowVideoClient::SetAd(ICantLoadAdsDelegate* ad) {
    if (ICantLoadAdsDelegate* old = this->ad()) {
        old->OnCantLoadAds.remove(cantToken_);
        old->OnCancelCantLoadAds.remove(cancelToken_);
        unsubscribeStarted();
    }
    ad_ = ad;
    // ad() gives null once this component has gone, which keeps the token removals off a dead
    // delegate. A delegate that is no engine component counts as gone from the start.
    adOwner_ = dynamic_cast<engine::Component*>(ad);
    if (!ad) return;
    cantToken_ = ad->OnCantLoadAds.add([this] { onCantLoadAds(); });
    cancelToken_ = ad->OnCancelCantLoadAds.add([this] { cancel(); });
}

void AdmobCantShowVideoClient::onCantLoadAds() {
    if (auto* inter = MiruboMediation::instance(context()).interstitial()) inter->LoadAd();
    ad()->StartLoadingForCantLoadAds();
    unsubscribeStarted();
    timeElapsed = 0;
    IsStartLoadOtherAd = true;
}

void AdmobCantShowVideoClient::update() {
    if (!IsStartLoadOtherAd || !ad()) return;
    timeElapsed += context().time().unscaledDeltaTime();
    auto* inter = MiruboMediation::instance(context()).interstitial();
    // Tested before the time-out, so an interstitial that is ready in the frame that reaches 10
    // seconds still counts.
    if (inter && inter->IsLoaded()) {
        IsStartLoadOtherAd = false;
        unsubscribeStarted();
        startedToken_ = ad()->OnAdStarted.add([this] { onAdStarted(); });
        ad()->EndLoadingForCantLoadAds();
    } else if (timeElapsed >= ADS_LOAD_TIME_OUT) {
        cancel();
        ad()->CancelCantLoadAds();
    }
}

void AdmobCantShowVideoClient::cancel() {
    IsStartLoadOtherAd = false;
    // Without this, a real video that starts later would open the interstitial too.
    unsubscribeStarted();
}

void AdmobCantShowVideoClient::onAdStarted() {
    auto* inter = MiruboMediation::instance(context()).interstitial();
    if (!inter) return;
    inter->ShowInterstitial(IInterstitialClient::CallBack(this, [this] {
        unsubscribeStarted();
        if (ICantLoadAdsDelegate* a = ad()) a->RewordedForCantLoadAds();
    }));
}

void AdmobCantShowVideoClient::unsubscribeStarted() {
    // Token 0 means not subscribed, which is also what armed() tests.
    if (startedToken_ && ad()) ad()->OnAdStarted.remove(startedToken_);
    startedToken_ = 0;
}

void AdmobCantShowVideoClient::onDestroy() { SetAd(nullptr); }

void AdmobCantShowVideoClient::dumpFields(nlohmann::json& out) const {
    out["IsStartLoadOtherAd"] = IsStartLoadOtherAd;
    out["timeElapsed"] = timeElapsed;
    out["armed"] = armed();
}

}  // namespace Mirubo::Mediation
