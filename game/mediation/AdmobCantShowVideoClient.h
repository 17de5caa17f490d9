#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/mediation/AdmobClient.h"
#include "game/mediation/ICantLoadAds.h"

namespace Mirubo::Mediation {

class ICantLoadAdsDelegate;

/// Stands in for a rewarded video that could not be fetched: it fetches an interstitial
/// within ADS_LOAD_TIME_OUT, and while one is ready a request for the video shows it and
/// rewards at its close. With none in time the video client goes back to fetching videos.
class AdmobCantShowVideoClient : public AdmobClient, public ICantLoadAds {
public:
    static constexpr float ADS_LOAD_TIME_OUT = 10;

    void SetAd(ICantLoadAdsDelegate* ad) override;

    bool IsStartLoadOtherAd = false;
    float timeElapsed = 0;
    bool armed() const { return startedToken_ != 0; }

    std::string typeName() const override { return "AdmobCantShowVideoClient"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void update() override;
    void onDestroy() override;

private:
    ICantLoadAdsDelegate* ad() const { return adOwner_ ? ad_ : nullptr; }
    void onCantLoadAds();
    void cancel();
    void onAdStarted();
    void unsubscribeStarted();

    ICantLoadAdsDelegate* ad_ = nullptr;
    engine::Ref<engine::Component> adOwner_;
    engine::Event<>::Token cantToken_ = 0, cancelToken_ = 0, startedToken_ = 0;
};

}  // namespace Mirubo::Mediation
