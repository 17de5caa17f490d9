#pragma once

namespace engine {

/// Frame time. `deltaTime` is scaled by `timeScale`; the unscaled values are not.
class Time {
public:
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    long frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    /// When set (> 0), every frame lasts exactly this long, whatever the wall clock says.
    float fixedStep() const { return fixedStep_; }
    void setFixedStep(float s) { fixedStep_ = s; }

    /// Starts a new frame that lasted `realSeconds` (ignored under a fixed step).
    void advance(float realSeconds) {
        float dt = fixedStep_ > 0 ? fixedStep_ : realSeconds;
        unscaledDeltaTime_ = dt;
        deltaTime_ = dt * timeScale_;
        unscaledTime_ += dt;
        time_ += deltaTime_;
        ++frameCount_;
    }

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    long frameCount_ = 0;
    float timeScale_ = 1;
    float fixedStep_ = 0;
};

}  // namespace engine
