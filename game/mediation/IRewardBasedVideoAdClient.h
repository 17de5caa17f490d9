#pragma once
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "game/mediation/AdStartedEvent.h"
#include "game/mediation/BoundCallBack.h"
#include "game/mediation/LoadingExecutorActions.h"
#include "game/mediation/MiruboReward.h"

namespace Mirubo::Mediation {

/// Videos that reward the player for watching them to the end.
class IRewardBasedVideoAdClient : public virtual AdStartedEvent {
public:
    /// Called at the close with the reward, or nothing when the video was left early.
    using CallBack = BoundCallBack<std::optional<MiruboReward>>;
    virtual ~IRewardBasedVideoAdClient() = default;
    engine::Event<> OnAdLoaded;
    engine::Event<std::string> OnAdFailedToLoad;
    engine::Event<> OnAdOpening;
    engine::Event<MiruboReward> OnAdRewarded;
    engine::Event<> OnAdClosed;

    virtual void AddLoader(const LoadingActions& actions) = 0;
    virtual void RemoveLoader(const LoadingActions& actions) = 0;
    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void ShowRewardBasedVideoAd(CallBack callBack) = 0;
};

}  // namespace Mirubo::Mediation
