#pragma once
#include <memory>

#include "engine/ads/MobileAds.h"
#include "game/mediation/AdmobClient.h"
#include "game/mediation/IInterstitialClient.h"
#include "game/mediation/NeedLoadingAdsBase.h"

namespace Mirubo::Mediation {

/// Full-screen advertisements between screens: fetched ahead, shown on request, fetched
/// again after every close. The callback given with a show runs at the next close.
class AdmobInterstitialClient : public AdmobClient, public IInterstitialClient {
public:
    void AddLoader(const LoadingActions& actions) override { loaders_.addLoader(actions, IsLoaded()); }
    void RemoveLoader(const LoadingActions& actions) override { loaders_.removeLoader(actions); }
    void LoadAd() override;
    bool IsLoaded() const override { return interstitial_ && interstitial_->IsLoaded(); }
    void ShowInterstitial(CallBack callBack) override;

    bool hasAd() const { return interstitial_ != nullptr; }
    bool showing() const { return showing_; }
    const NeedLoadingAdsBase& loaders() const { return loaders_; }

    std::string typeName() const override { return "AdmobInterstitialClient"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

private:
    void destroyAd();
    void closed();

    std::unique_ptr<engine::ads::InterstitialAd> interstitial_;
    CallBack callBack_;
    NeedLoadingAdsBase loaders_;
    bool showing_ = false;
};

}  // namespace Mirubo::Mediation
