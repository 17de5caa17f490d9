#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Text;
}
class SpriteNumbers;

/// The target display: how much score the next cat still needs. It counts down after each
/// line clear and, once the target is reached, announces the completion, then calls back.
class HowManyScoreForUnLock : public engine::Component {
public:
    static constexpr float COUNT_DOWN_SECONDS = 0.7f;
    static constexpr float COMPLETE_WAIT = 0.3f;
    static constexpr float COMPLETE_GROW = 0.2f, COMPLETE_SETTLE = 0.2f, COMPLETE_OVERSHOOT = 1.2f;

    HowManyScoreForUnLock(SpriteNumbers* numbers, engine::Text* title, engine::Text* complete)
        : Numbers(numbers), TitleTxt(title), ComleteTxt(complete) {}

    SpriteNumbers* Numbers;
    engine::Text* TitleTxt;
    engine::Text* ComleteTxt;
    engine::tween::TweenHandle Anim;
    int ViewScore = 0;
    int Score = 0;
    bool IsCompleted = false;
    std::function<void()> CompletedCallBack;

    /// Shows the remaining score at once. Scores are 64-bit: the accumulated score and this
    /// game's score may each reach the int32 limit.
    void Initarize(std::int64_t CurrentScore, int TargetScore);
    /// Counts down to the new remaining score; when it reaches 0, the completion plays and
    /// then `CompletedCallBack` runs.
    void ChangeScore(std::int64_t CurrentScore, int TargetScore, std::function<void()> CompletedCallBack);

    /// The target minus the score, within 0 ... the target (0 for a target of 0 or less).
    static int remaining(std::int64_t CurrentScore, int TargetScore);

    std::string typeName() const override { return "HowManyScoreForUnLock"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void start() override;
    void onDisable() override;

private:
    engine::Task complete();
    void showCompleted();
    void show(int value);
};
