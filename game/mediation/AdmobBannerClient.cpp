/*
 * Keeps at most one banner view, made by the first LoadAd and reused by later ones until it fails,
 * closes or is destroyed. The listener's events are queued for the main thread, where the view may
 * be dropped.
 */
#include "game/mediation/AdmobBannerClient.h"

#include <nlohmann/json.hpp>

#include "game/mediation/MediationSetting.h"

namespace Mirubo::Mediation {

void AdmobBannerClient::LoadAd() {
    if (!bannerView_) {
        bannerView_ = std::make_unique<engine::ads::BannerView>(context(), setting().Admob.BANNER_ID.Android);
        engine::ads::BannerView* view = bannerView_.get();
        // A view that went before its event came only raises the event.
        auto gone = [this](engine::ads::BannerView* v) {
            // Only the address is compared: v may already be freed, so it must not be
            // dereferenced.
            if (bannerView_.get() == v) DestroyBannerView();
        };
        engine::ads::AdListener l;
        l.onAdLoaded = handOver<>([this] { OnAdLoaded(); });
        l.onAdFailedToLoad = handOver<std::string>([this, view, gone](std::string message) {
            // Dropped before the event is raised, so a handler that calls LoadAd gets a new view.
            gone(view);
            OnAdFailedToLoad(message);
        });
        l.onAdOpening = handOver<>([this] { OnAdOpening(); });
        l.onAdClosed = handOver<>([this, view, gone] {
            gone(view);
            OnAdClosed();
        });
        bannerView_->SetListener(std::move(l));
        if (!shown_) bannerView_->Hide();
    }
    bannerView_->LoadAd(request());
}

void AdmobBannerClient::ShowBannerView() {
    if (!bannerView_) return;
    shown_ = true;
    bannerView_->Show();
}

void AdmobBannerClient::HideBannerView() {
    if (!bannerView_) return;
    shown_ = false;
    bannerView_->Hide();
}

void AdmobBannerClient::DestroyBannerView() {
    if (!bannerView_) return;
    bannerView_->Destroy();
    bannerView_.reset();
    // Back to the default, so hiding one banner does not carry over to the next.
    shown_ = true;
}

void AdmobBannerClient::dumpFields(nlohmann::json& out) const {
    out["hasView"] = hasView();
    out["shown"] = shown();
}

}  // namespace Mirubo::Mediation
