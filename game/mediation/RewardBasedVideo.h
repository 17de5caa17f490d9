#pragma once
#include <functional>
#include <optional>

#include "game/mediation/MiruboReward.h"

namespace engine {
class Context;
}

namespace Mirubo::Mediation {

/// The rewarded-video client: whether a video is ready, and showing it. The callback
/// gets the reward of a video watched to the end and nothing for one left early. The
/// app's service lookup holds the client in use; without one the desktop's simulated
/// video stands in (SimulatedRewardedVideo).
class RewardBasedVideo {
public:
    using CallBack = std::function<void(std::optional<MiruboReward>)>;
    virtual ~RewardBasedVideo() = default;
    virtual bool IsLoaded() const = 0;
    virtual void ShowRewardBasedVideoAd(CallBack callBack) = 0;

    static RewardBasedVideo& get(engine::Context& ctx);
};

}  // namespace Mirubo::Mediation
