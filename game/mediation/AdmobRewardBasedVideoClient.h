#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/ads/MobileAds.h"
#include "game/mediation/AdmobClient.h"
#include "game/mediation/ICantLoadAdsDelegate.h"
#include "game/mediation/IRewardBasedVideoAdClient.h"
#include "game/mediation/NeedLoadingAdsBase.h"

namespace Mirubo::Mediation {

/// The rewarded video. A fetch that fails, or gives nothing within ADS_LOAD_TIME_OUT,
/// hands over to the fallback (OnCantLoadAds): while the fallback has an interstitial
/// ready, asking for the video shows that instead and its close rewards {"Reowrd", 1}.
class AdmobRewardBasedVideoClient : public AdmobClient,
                                    public IRewardBasedVideoAdClient,
                                    public ICantLoadAdsDelegate {
public:
    static constexpr float ADS_LOAD_TIME_OUT = 15;

    void AddLoader(const LoadingActions& actions) override { loaders_.addLoader(actions, IsLoaded()); }
    void RemoveLoader(const LoadingActions& actions) override { loaders_.removeLoader(actions); }
    void LoadAd() override;
    bool IsLoaded() const override { return video_ && video_->IsLoaded(); }
    void ShowRewardBasedVideoAd(IRewardBasedVideoAdClient::CallBack callBack) override;

    void RewordedForCantLoadAds() override;
    void StartLoadingForCantLoadAds() override { loaders_.startLoading(); }
    void EndLoadingForCantLoadAds() override;
    void CancelCantLoadAds() override;

    // Written by the network's thread too, hence atomic.
    std::atomic<bool> IsNowLoading{false};
    std::atomic<float> timeElapsed{0};
    bool IsCantLoadVideo = false;
    /// The fallback has an interstitial ready to stand in.
    bool fallbackArmed() const { return fallbackArmed_; }
    bool hasCallBack() const { return static_cast<bool>(RewordCallBack); }
    const NeedLoadingAdsBase& loaders() const { return loaders_; }

    std::string typeName() const override { return "AdmobRewardBasedVideoClient"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void update() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

private:
    void subscribe();
    void closed();
    std::optional<MiruboReward> takeReward();

    std::unique_ptr<engine::ads::RewardBasedVideoAd> video_;
    IRewardBasedVideoAdClient::CallBack RewordCallBack;
    std::mutex rewardMutex_;
    std::optional<MiruboReward> RewordObj;  ///< under rewardMutex_: the network's thread keeps it
    NeedLoadingAdsBase loaders_;
    bool fallbackArmed_ = false;
    bool showing_ = false;
};

}  // namespace Mirubo::Mediation
