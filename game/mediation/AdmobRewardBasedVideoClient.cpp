#include "game/mediation/AdmobRewardBasedVideoClient.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "game/mediation/MediationSetting.h"

namespace Mirubo::Mediation {

void AdmobRewardBasedVideoClient::LoadAd() {
    if (IsLoaded()) {
        loaders_.endLoading();
        IsNowLoading = false;
        IsCantLoadVideo = false;
        return;
    }
    loaders_.startLoading();
    IsNowLoading = true;
    // One video object and one listener serve all fetches, so no event has to be matched to an
    // older object.
    if (!video_) subscribe();
    video_->LoadAd(request(), setting().Admob.REWORD_VIDEO_ID.Android);
}

void AdmobRewardBasedVideoClient::subscribe() {
    video_ = std::make_unique<engine::ads::RewardBasedVideoAd>(context());
    engine::ads::AdListener l;
    // Built here on the main thread, because handOver looks up the executer on the game object.
    // The network's thread only calls the finished function.
    auto loaded = handOver<>([this] {
        if (IsCantLoadVideo) {
            OnCancelCantLoadAds();
            IsCantLoadVideo = false;
            fallbackArmed_ = false;
        }
        loaders_.endLoading();
        OnAdLoaded();
    });
    l.onAdLoaded = [this, loaded] {
        // At once, on the network's thread: the time-out stops counting.
        timeElapsed = 0;
        IsNowLoading = false;
        loaded();
    };
    l.onAdFailedToLoad = handOver<std::string>([this](std::string message) {
        OnAdFailedToLoad(message);
        loaders_.startLoading();
        // Also stops the count in update(), so one failed fetch does not raise OnCantLoadAds a
        // second time.
        IsCantLoadVideo = true;
        OnCantLoadAds();
    });
    l.onAdOpening = handOver<>([this] { OnAdOpening(); });
    l.onAdStarted = handOver<>([this] {
        OnAdStarted();
        loaders_.startLoading();
    });
    auto rewarded = handOver<MiruboReward>([this](MiruboReward reward) { OnAdRewarded(reward); });
    l.onAdRewarded = [this, rewarded](const std::string& type, double amount) {
        // Rounds to the nearest whole number, halves away from zero: 1.5 becomes 2 and 0.4 becomes
        // 0.
        MiruboReward reward{type, static_cast<std::int32_t>(std::lround(amount))};
        {
            std::lock_guard lk(rewardMutex_);
            RewordObj = reward;
        }
        rewarded(reward);
    };
    l.onAdClosed = handOver<>([this] { closed(); });
    video_->SetListener(std::move(l));
}

std::optional<MiruboReward> AdmobRewardBasedVideoClient::takeReward() {
    std::lock_guard lk(rewardMutex_);
    std::optional<MiruboReward> r = std::move(RewordObj);
    // A moved-from optional still holds a value, so without the reset the next close would find a
    // reward again.
    RewordObj.reset();
    return r;
}

void AdmobRewardBasedVideoClient::closed() {
    showing_ = false;
    auto cb = std::move(RewordCallBack);
    RewordCallBack.reset();
    // The callback gets an empty optional when the video closed without a reward.
    cb(takeReward());
    LoadAd();
    OnAdClosed();
}

void AdmobRewardBasedVideoClient::update() {
    if (!IsNowLoading || IsCantLoadVideo) return;
    timeElapsed = timeElapsed + context().time().unscaledDeltaTime();
    if (timeElapsed >= ADS_LOAD_TIME_OUT) {
        timeElapsed = 0;
        IsCantLoadVideo = true;
        IsNowLoading = false;
        OnCantLoadAds();
    }
}

void AdmobRewardBasedVideoClient::ShowRewardBasedVideoAd(IRewardBasedVideoAdClient::CallBack callBack) {
    RewordCallBack = std::move(callBack);
    if (!IsCantLoadVideo) {
        if (IsLoaded()) {
            showing_ = true;
            video_->Show();
        }
        return;
    }
    // Only an armed fallback has something to show; otherwise this is a video not loaded yet.
    if (!fallbackArmed_) return;
    IsCantLoadVideo = false;
    OnAdOpening();
    OnAdStarted();
}

void AdmobRewardBasedVideoClient::RewordedForCantLoadAds() {
    MiruboReward reward{"Reowrd", 1};
    OnAdRewarded(reward);
    auto cb = std::move(RewordCallBack);
    RewordCallBack.reset();
    cb(reward);
    OnAdClosed();
    timeElapsed = 0;
    // The result is dropped on purpose: a stored reward must not be paid out at the next close.
    takeReward();
    IsNowLoading = false;
    IsCantLoadVideo = false;
    fallbackArmed_ = false;
    LoadAd();
}

void AdmobRewardBasedVideoClient::EndLoadingForCantLoadAds() {
    fallbackArmed_ = true;
    loaders_.endLoading();
}

void AdmobRewardBasedVideoClient::CancelCantLoadAds() {
    IsNowLoading = false;
    IsCantLoadVideo = false;
    fallbackArmed_ = false;
    // With the flags and the count cleared, the fetch below gets the full time-out again.
    timeElapsed = 0;
    LoadAd();
}

void AdmobRewardBasedVideoClient::onApplicationPause(bool paused) {
    if (!paused && !IsLoaded() && !showing_) LoadAd();
}

void AdmobRewardBasedVideoClient::onDestroy() {
    if (video_) video_->Destroy();
}

void AdmobRewardBasedVideoClient::dumpFields(nlohmann::json& out) const {
    out["loaded"] = IsLoaded();
    out["IsNowLoading"] = IsNowLoading.load();
    out["IsCantLoadVideo"] = IsCantLoadVideo;
    out["fallbackArmed"] = fallbackArmed_;
    out["timeElapsed"] = timeElapsed.load();
    out["hasCallBack"] = hasCallBack();
    out["showing"] = showing_;
}

}  // namespace Mirubo::Mediation
