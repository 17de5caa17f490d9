/*
 * Fetches a native advertisement and shows it in a view under the parent last given to LoadObj.
 * The network's thread only parks the arrived advertisement; update() picks it up, loads its
 * sprites, then builds or refills the view and registers its parts. A failed fetch or a refused
 * part leads to one shared wait, which update() counts down before it requests again.
 */
#include "game/mediation/AdmobNativeAdsClientBase.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mediation/MediationSetting.h"
#include "game/mediation/MiruboNativeAdsObj.h"

namespace Mirubo::Mediation {

using engine::ads::NativePart;

const std::string& AdmobNativeAdsClient::adUnitId(const MediationSetting& s) const { return s.Admob.NATIVE_ADS1_ID.Android; }
const std::string& AdmobNativeAdsClient2::adUnitId(const MediationSetting& s) const { return s.Admob.NATIVE_ADS2_ID.Android; }

void AdmobNativeAdsClientBase::LoadAd() {
    // IsEndInit means that the first request was made, not that it was answered. Later fetches go
    // through request() directly, so calling LoadAd again does nothing.
    if (IsEndInit) return;
    IsEndInit = true;
    request();
}

void AdmobNativeAdsClientBase::request() {
    // A fresh loader each time: the old one's late answers are dropped with it.
    if (loader_) loader_->Destroy();
    loader_ = std::make_unique<engine::ads::AdLoader>(context(), adUnitId(setting()));
    engine::ads::AdListener l;
    // Not handed over like the failure below: it runs on the network's thread, so it may touch
    // only the members guarded by the mutex and the atomic flag. A second arrival before the next
    // update() replaces the first.
    l.onNativeAdLoaded = [this](std::shared_ptr<engine::ads::UnifiedNativeAd> ad) {
        std::lock_guard lk(adMutex_);
        arrived_ = std::move(ad);
        adLoaded_ = true;
    };
    l.onAdFailedToLoad = handOver<std::string>([this](std::string message) {
        OnAdFailedToLoad(message);
        startReloadWait();
    });
    loader_->SetListener(std::move(l));
    ++requests_;
    loader_->LoadAd(AdmobClient::request());
}

void AdmobNativeAdsClientBase::update() {
    if (adLoaded_.exchange(false)) {
        std::shared_ptr<engine::ads::UnifiedNativeAd> ad;
        {
            std::lock_guard lk(adMutex_);
            ad = std::move(arrived_);
        }
        // Null when an advertisement arrived between the exchange and the lock of an earlier
        // frame: that frame already took it, but the flag was set again.
        if (ad) {
            nativeAd_ = ad;
            buildContents(*ad);
            updateView();
            OnNativeAdLoaded();
        }
    }
    if (waiting_) {
        // At 0.25 seconds a frame, the 8 seconds are used up on the 32nd frame.
        waitLeft_ -= context().time().unscaledDeltaTime();
        if (waitLeft_ <= 0) {
            waiting_ = false;
            request();
        }
    }
}

void AdmobNativeAdsClientBase::buildContents(const engine::ads::UnifiedNativeAd& ad) {
    // The old sprites are let go before the new ones load, so the two sets are not held together.
    releaseContents();
    auto& res = context().resources();
    AdsContentsData c;
    c.Icon = res.tryLoad<engine::Sprite>(ad.icon);
    // Empty paths and images that do not load are left out, so Images may be shorter than
    // ad.images.
    for (const std::string& path : ad.images)
        if (auto s = path.empty() ? nullptr : res.tryLoad<engine::Sprite>(path)) c.Images.push_back(std::move(s));
    c.AdChoices = res.tryLoad<engine::Sprite>(ad.adChoicesLogo);
    c.HeadlineText = ad.headline;
    c.CallToActionText = ad.callToAction;
    contents_ = std::move(c);
}

void AdmobNativeAdsClientBase::releaseContents() {
    if (!contents_) return;
    // The view lets go of the sprites too, so nothing holds the old pictures.
    if (MiruboNativeAdsObj* v = view_.get()) v->fill(AdsContentsData{});
    contents_.reset();
    context().resources().unloadUnused();
}

void AdmobNativeAdsClientBase::LoadObj(engine::GameObject* Parent) {
    parent_ = Parent;
    // The first call only starts the fetch; the view is built under parent_ when update() receives
    // the advertisement.
    if (!IsEndInit) {
        LoadAd();
        return;
    }
    updateView();
}

void AdmobNativeAdsClientBase::updateView() {
    MiruboNativeAdsObj* v = view_.get();
    if (!contents_) {
        if (v) v->gameObject()->setActive(false);
        return;
    }
    engine::GameObject* parent = parent_.get();
    if (!parent) return;  // the screen went: no view until the next LoadObj
    // A view that was destroyed with its screen reads as null here and is built anew; a surviving
    // one is moved to the current parent.
    if (!v) {
        const char* path = MiruboNativeAdsObj::templateFor(AdsType());
        if (!context().prefabs().has(path)) return;
        engine::GameObject* o = context().prefabs().get(path).build(parent);
        v = o->getComponent<MiruboNativeAdsObj>();
        if (!v) return;
        view_ = v;
    } else if (v->gameObject()->parent() != parent) {
        v->gameObject()->setParent(parent, false);
    }
    v->gameObject()->setActive(true);
    v->fill(*contents_);
    bool registered = true;
    auto reg = [&](NativePart part, engine::Component* c) {
        // RegisterView stands before the && so that the remaining parts are still registered after
        // a refusal. Null or inactive parts are skipped and do not count as refused.
        if (c && c->gameObject()->activeSelf()) registered = nativeAd_->RegisterView(part, c->gameObject()) && registered;
    };
    reg(NativePart::Icon, v->IconRender);
    for (engine::Image* img : v->ImageRenderObjects) reg(NativePart::Image, img);
    reg(NativePart::AdChoices, v->AdChoicesRender);
    reg(NativePart::Headline, v->HeadlineTextRender);
    reg(NativePart::CallToAction, v->CallToActionTextRender ? static_cast<engine::Component*>(v->CallToActionTextRender) : nullptr);
    if (!registered) {
        v->gameObject()->setActive(false);
        startReloadWait();
    }
}

void AdmobNativeAdsClientBase::startReloadWait() {
    // A wait already running is not extended by another failure.
    if (waiting_) return;
    waiting_ = true;
    waitLeft_ = WAITING_FOR_RELOAD_TIME;
    adLoaded_ = false;
}

void AdmobNativeAdsClientBase::onDestroy() {
    // The loader goes first, because its arrival listener holds a bare this, without the check
    // that handOver adds.
    if (loader_) loader_->Destroy();
    if (MiruboNativeAdsObj* v = view_.get()) v->gameObject()->destroy();
    contents_.reset();
}

void AdmobNativeAdsClientBase::dumpFields(nlohmann::json& out) const {
    out["loaded"] = IsLoaded();
    out["reloadWaiting"] = waiting_;
    out["requests"] = requests_;
    out["hasView"] = view_ != nullptr;
}

}  // namespace Mirubo::Mediation
