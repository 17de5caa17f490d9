#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/mediation/RewardBasedVideo.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Mirubo::Mediation {

/// The desktop's rewarded video: a full-screen overlay that counts down LENGTH seconds
/// with a skip button. Watched to the end it answers a reward, skipped nothing. The
/// environment variable CATNAP_REWARDED_VIDEO picks how it behaves: `ready` (the
/// default), `loading` (never ready) or `no-reward` (plays, then answers nothing).
class SimulatedRewardedVideo : public engine::Component, public RewardBasedVideo {
public:
    static constexpr const char* ENV = "CATNAP_REWARDED_VIDEO";
    static constexpr float LENGTH = 5;
    enum class Mode { Ready, Loading, NoReward };

    /// The mode a value of CATNAP_REWARDED_VIDEO names; an unknown one is logged and read as `ready`.
    static Mode parseMode(const char* value);

    Mode mode = Mode::Ready;

    bool IsLoaded() const override { return mode != Mode::Loading; }
    void ShowRewardBasedVideoAd(CallBack callBack) override;
    /// Ends the video showing now as the skip button does.
    void Skip();
    bool isPlaying() const { return overlay_ != nullptr; }

    std::string typeName() const override { return "SimulatedRewardedVideo"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void finish(bool watched);
    engine::Ref<engine::GameObject> overlay_;
    engine::Text* countdown_ = nullptr;
    CallBack callBack_;
    float left_ = 0;
};

}  // namespace Mirubo::Mediation
