/*
 * Holds one interstitial at a time and replaces it after each close. Listener events are queued
 * for the main thread and checked against the advertisement they were made for. Registered loaders
 * are told to wait when a fetch starts or fails, and released when one is ready.
 */
#include "game/mediation/AdmobInterstitialClient.h"

#include <nlohmann/json.hpp>

#include "game/mediation/MediationSetting.h"

namespace Mirubo::Mediation {

void AdmobInterstitialClient::LoadAd() {
    if (IsLoaded()) {
        loaders_.endLoading();
        return;
    }
    destroyAd();
    interstitial_ = std::make_unique<engine::ads::InterstitialAd>(context(), setting().Admob.INTERSTITIAL_ID.Android);
    engine::ads::InterstitialAd* ad = interstitial_.get();
    // Events of an advertisement replaced before they ran belong to nobody.
    auto current = [this, ad] { return interstitial_.get() == ad; };
    engine::ads::AdListener l;
    l.onAdLoaded = handOver<>([this, current] {
        if (!current()) return;
        OnAdLoaded();
        loaders_.endLoading();
    });
    l.onAdFailedToLoad = handOver<std::string>([this, current](std::string message) {
        if (!current()) return;
        OnAdFailedToLoad(message);
        destroyAd();
        loaders_.startLoading();
    });
    l.onAdOpening = handOver<>([this, current] {
        if (current()) OnAdOpening();
    });
    l.onAdClosed = handOver<>([this, current] {
        if (current()) closed();
    });
    interstitial_->SetListener(std::move(l));
    interstitial_->LoadAd(request());
    loaders_.startLoading();
}

void AdmobInterstitialClient::ShowInterstitial(CallBack callBack) {
    if (IsLoaded()) {
        showing_ = true;
        interstitial_->Show();
    }
    // Stored after Show without missing the close, because closed() is reached only through the
    // queue. It is kept even when nothing was loaded, and then waits for the next close.
    callBack_ = std::move(callBack);
}

void AdmobInterstitialClient::closed() {
    showing_ = false;
    OnAdClosed();
    // Taken out before the call, so a callback that asks for another show can store a new one
    // without it being wiped here.
    CallBack cb = std::move(callBack_);
    callBack_.reset();
    cb();  // dropped when the screen that asked has gone
    // The used advertisement goes first, so LoadAd cannot take it for one that is still loaded.
    destroyAd();
    LoadAd();
}

void AdmobInterstitialClient::destroyAd() {
    if (!interstitial_) return;
    interstitial_->Destroy();
    interstitial_.reset();
}

void AdmobInterstitialClient::onApplicationPause(bool paused) {
    // Back in the foreground: fetch again what was lost meanwhile, but never the one showing.
    if (!paused && interstitial_ && !IsLoaded() && !showing_) LoadAd();
}

void AdmobInterstitialClient::onDestroy() { destroyAd(); }

void AdmobInterstitialClient::dumpFields(nlohmann::json& out) const {
    out["loaded"] = IsLoaded();
    out["hasAd"] = hasAd();
    out["showing"] = showing_;
    out["loaders"] = loaders_.loaders().size();
}

}  // namespace Mirubo::Mediation
