#pragma once
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class ParticleEmitter;
}

/// A shower: the drops fade in over 10 s with their sound looping, and fade out over
/// 10 s before the emitter and the sound stop. The loop goes through the game's sound
/// service, so the effects switch silences it like every other effect.
class RainController : public engine::Component {
public:
    static constexpr const char* RAIN_SOUND = "hearing_rain4";
    static constexpr float FADE_TIME = 10;

    engine::ParticleEmitter* rain = nullptr;
    /// The emitter's rate as set up, read when the controller wakes.
    float DefaultRateOverTime = 0;
    /// The rate applied now.
    float CurrentRateOverTime = 0;
    engine::tween::TweenHandle TweenerController;

    /// From the start of a shower to the end of its fade-out.
    bool IsPlayng() const { return state_ != State::Dry; }
    void StartRain();
    void Play() { StartRain(); }
    void EndRain();
    void Stop() { EndRain(); }

    /// Whether entering a scene starts a shower: the title, after a non-zero multiple of
    /// `onceInGames` games started, while it is not raining.
    static bool ShouldRain(int totalGameCount, bool isTitle, bool raining, int onceInGames);

    std::string typeName() const override { return "RainController"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;

private:
    enum class State { Dry, FadingIn, Raining, FadingOut };
    void apply(float rate);
    engine::tween::TweenHandle fadeOut_;
    State state_ = State::Dry;
};
