#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace engine::anim {

/// Plays the clips of an AnimatorController on its object: named triggers move it from
/// state to state, each state's clip is a tween sequence built against the object, and
/// the clip's events call operations the game registered by name.
///
/// - A trigger takes effect at once when a transition from the current state uses it,
///   and is used up; otherwise it stays set until one does or resetTrigger clears it.
///   Triggers set while the object is inactive are kept for when it is active again.
/// - Entering a state stops the clip that was playing (its later events never fire) and
///   shows the new clip's first frame at once; the clip then runs in the animator's
///   updates, on scaled time (or unscaled) times `speed`.
/// - When the object becomes inactive the clip stops; when it is active again the
///   animator starts over from the default state, then takes any triggers still set.
/// - An event with no registered operation is reported in the log.
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool isTriggerSet(std::string_view name) const;
    /// Enters a state directly, without a trigger.
    void play(std::string_view state);

    const std::string& currentState() const { return state_; }
    bool isInState(std::string_view name) const { return state_ == name; }
    /// A clip is running (looping clips always are).
    bool isPlaying() const { return clip_.isActive(); }
    /// Seconds since the current state was entered, speed included.
    float stateTime() const { return stateTime_; }

    void setSpeed(float s) { speed_ = s > 0 ? s : 0; }
    float speed() const { return speed_; }
    void setUnscaledTime(bool on) { unscaled_ = on; }

    /// What an event named `name` does. With `owner`, nothing happens once it is gone.
    void setOperation(std::string name, std::function<void()> fn);
    void setOperation(std::string name, const Entity& owner, std::function<void()> fn);
    void removeOperation(std::string_view name);

    std::string typeName() const override { return "Animator"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;

private:
    struct Operation {
        std::function<void()> fn;
        std::shared_ptr<LifeFlag> owner;
    };
    void enter(const std::string& state, int depth = 0);
    void evaluate();
    void stopClip();
    void clipEnded();
    void callOperation(const std::string& name);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<std::string> triggers_;
    std::map<std::string, Operation, std::less<>> operations_;
    std::string state_;
    tween::Sequence clip_;
    float stateTime_ = 0;
    float speed_ = 1;
    bool unscaled_ = false;
};

}  // namespace engine::anim
