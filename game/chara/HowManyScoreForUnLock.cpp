/*
 * Shows the score still missing for a target and counts it down as the score grows. Initarize sets
 * the display directly, while ChangeScore moves ViewScore, the number on screen, towards Score,
 * the real remainder. At zero it starts the complete task, which waits for the countdown, swaps
 * the texts and calls back. Once IsCompleted is set, the number stays as it is until Initarize is
 * called again.
 */
#include "game/chara/HowManyScoreForUnLock.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/animation/SpriteNumbers.h"
#include "game/lang/GameStrings.h"

void HowManyScoreForUnLock::awake() { ComleteTxt->gameObject()->setActive(false); }

void HowManyScoreForUnLock::start() {
    TitleTxt->text = GameStrings::HOW_MANY_SCORE_FOR_UNLOCK::TITLE().load();
    ComleteTxt->text = GameStrings::HOW_MANY_SCORE_FOR_UNLOCK::COMPLETE().load();
}

int HowManyScoreForUnLock::remaining(std::int64_t CurrentScore, int TargetScore) {
    const std::int64_t target = std::max(0, TargetScore);
    // Subtracting in 64 bits and clamping before the cast keeps the result within int. For a
    // target of 1000, a score of 300 gives 700, 1200 gives 0 and -50 gives 1000.
    return static_cast<int>(std::clamp<std::int64_t>(target - CurrentScore, 0, target));
}

void HowManyScoreForUnLock::Initarize(std::int64_t CurrentScore, int TargetScore) {
    // A countdown still running would overwrite the number set below.
    Anim.kill();
    Score = ViewScore = remaining(CurrentScore, TargetScore);
    IsCompleted = Score <= 0;
    if (IsCompleted) {
        showCompleted();
        return;
    }
    // A display set up again (a new game on the same screen) counts from its normal look.
    Numbers->gameObject()->setActive(true);
    TitleTxt->gameObject()->setActive(true);
    ComleteTxt->gameObject()->setActive(false);
    show(ViewScore);
}

void HowManyScoreForUnLock::ChangeScore(std::int64_t CurrentScore, int TargetScore, std::function<void()> cb) {
    // Stored ahead of the early returns, so even a call that changes no number replaces the
    // callback that complete will run.
    CompletedCallBack = std::move(cb);
    if (IsCompleted) return;
    Score = remaining(CurrentScore, TargetScore);
    if (Score == ViewScore) return;
    IsCompleted = Score <= 0;
    Anim.kill();
    // Starts from the number on screen, so a change in mid-count does not jump: at 640 on the way
    // to 500, a new remainder of 400 counts from 640 to 400 in 0.7 seconds.
    Anim = engine::tween::value<float>(static_cast<float>(ViewScore), static_cast<float>(Score), COUNT_DOWN_SECONDS,
                                       [this](float v) { show(static_cast<int>(std::lround(v))); })
               .setEase(engine::tween::Ease::Linear)
               .link(*this);
    if (IsCompleted) startTask(complete());
}

engine::Task HowManyScoreForUnLock::complete() {
    while (Anim.isActive()) co_await engine::nextFrame();
    co_await engine::seconds(COMPLETE_WAIT);
    showCompleted();
    engine::Transform& t = ComleteTxt->gameObject()->transform();
    // The text grows from nothing to 1.2 times its size in 0.2 seconds, then bounces back to 1 in
    // another 0.2.
    t.setLocalScale(0.0f);
    auto grow = engine::tween::scale(t, COMPLETE_OVERSHOOT, COMPLETE_GROW).setEase(engine::tween::Ease::Linear);
    while (grow.isActive()) co_await engine::nextFrame();
    auto settle = engine::tween::scale(t, 1.0f, COMPLETE_SETTLE).setEase(engine::tween::Ease::OutBounce);
    while (settle.isActive()) co_await engine::nextFrame();
    if (CompletedCallBack) {
        // The member is emptied before the call, so a callback that sets a new CompletedCallBack
        // neither destroys the function being run nor has its own one cleared afterwards.
        auto cb = std::move(CompletedCallBack);
        CompletedCallBack = nullptr;
        cb();
    }
}

void HowManyScoreForUnLock::show(int value) {
    ViewScore = value;
    Numbers->ChangeNumber(value);
}

void HowManyScoreForUnLock::showCompleted() {
    Numbers->gameObject()->setActive(false);
    TitleTxt->gameObject()->setActive(false);
    ComleteTxt->gameObject()->setActive(true);
}

void HowManyScoreForUnLock::onDisable() { Anim.kill(); }

void HowManyScoreForUnLock::dumpFields(nlohmann::json& out) const {
    out["score"] = Score;
    out["viewScore"] = ViewScore;
    out["isCompleted"] = IsCompleted;
    out["counting"] = Anim.isActive();
}
