/*
 * Runs a looping rain shower by tweening the emitter's rate, with a four-state machine deciding
 * which calls count. StartRain acts only from Dry, and EndRain only from FadingIn or Raining, so
 * repeated calls change nothing. Both fades go through apply, which records the rate.
 */
#include "game/sky/RainController.h"

#include <nlohmann/json.hpp>

#include "engine/render/ParticleEmitter.h"
#include "engine/tween/Tweens.h"
#include "game/audio/IGameSound.h"

using engine::tween::Ease;

void RainController::awake() {
    if (!rain) rain = gameObject()->getComponent<engine::ParticleEmitter>();
    if (rain) {
        // The configured rate has to be saved before it is zeroed, because StartRain fades up to
        // it.
        DefaultRateOverTime = rain->rateOverTime;
        rain->rateOverTime = 0;
    }
}

bool RainController::ShouldRain(int totalGameCount, bool isTitle, bool raining, int onceInGames) {
    // Testing onceInGames first keeps the modulo from dividing by zero. With onceInGames 5, counts
    // 5 and 10 pass while 0 and 7 do not.
    return isTitle && !raining && onceInGames > 0 && totalGameCount > 0 && totalGameCount % onceInGames == 0;
}

void RainController::apply(float rate) {
    CurrentRateOverTime = rate;
    if (rain) rain->rateOverTime = rate;
}

void RainController::StartRain() {
    if (IsPlayng()) return;
    state_ = State::FadingIn;
    apply(0);
    if (rain) rain->play();
    IGameSound::get(context()).PlayLoopSe(RAIN_SOUND);
    TweenerController = engine::tween::value<float>(0.0f, DefaultRateOverTime, FADE_TIME, [this](float r) { apply(r); })
                            .setEase(Ease::InCubic)
                            .link(*this)
                            .onComplete([this] { state_ = State::Raining; });
}

void RainController::EndRain() {
    if (state_ == State::Dry || state_ == State::FadingOut) return;
    state_ = State::FadingOut;
    // Leaves one tween writing the rate. The fade-out begins at CurrentRateOverTime, so a shower
    // cut off at a third of its rate does not jump to full.
    TweenerController.kill();
    fadeOut_ = engine::tween::value<float>(CurrentRateOverTime, 0.0f, FADE_TIME, [this](float r) { apply(r); })
                   .setEase(Ease::InCubic)
                   .link(*this)
                   .onComplete([this] {
                       apply(0);
                       if (rain) rain->stop();
                       IGameSound::get(context()).StopSe(RAIN_SOUND);
                       state_ = State::Dry;
                   });
}

void RainController::dumpFields(nlohmann::json& out) const {
    static constexpr const char* names[] = {"Dry", "FadingIn", "Raining", "FadingOut"};
    out["state"] = names[static_cast<int>(state_)];
    out["IsPlayng"] = IsPlayng();
    out["DefaultRateOverTime"] = DefaultRateOverTime;
    out["CurrentRateOverTime"] = CurrentRateOverTime;
}
