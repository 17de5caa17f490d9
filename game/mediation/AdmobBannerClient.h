#pragma once
#include <memory>

#include "engine/ads/MobileAds.h"
#include "game/mediation/AdmobClient.h"
#include "game/mediation/IBannerClient.h"

namespace Mirubo::Mediation {

/// The banner strip at the foot of the screen. A failed or closed banner is destroyed on the
/// main thread, and the next LoadAd makes a new one.
class AdmobBannerClient : public AdmobClient, public IBannerClient {
public:
    void LoadAd() override;
    void ShowBannerView() override;
    void HideBannerView() override;
    void DestroyBannerView() override;
    bool hasView() const { return bannerView_ != nullptr; }
    /// Not hidden by the game (the view itself appears once it has loaded).
    bool shown() const { return hasView() && shown_; }

    std::string typeName() const override { return "AdmobBannerClient"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void onDestroy() override { DestroyBannerView(); }

private:
    std::unique_ptr<engine::ads::BannerView> bannerView_;
    bool shown_ = true;
};

}  // namespace Mirubo::Mediation
