/*
 * Moves a single tween along its timeline, writing the eased value before reporting it. The
 * callbacks follow in the order onStart, onUpdate, onStepComplete, onComplete, and any of them may
 * stop the root or silence this node, which cuts the rest short.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>

namespace engine::tween::detail {

float Tweener::curve(float t) const {
    if (!customEase) return tween::ease(ease, t);
    // Written as a negation so that NaN also gives 0. The custom curve is not asked about the
    // start.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return customEase(1.0f);
    return customEase(t);
}

bool Tweener::apply(const Where& w) {
    if (!linksAlive()) return die();
    double t = w.local;
    // In a 2 s yoyo, 0.5 s into repetition 1 reads the curve at 1.5 s, a fraction of 0.75.
    if (loopType == LoopType::Yoyo && (w.loop & 1)) t = duration - t;
    const float frac = duration > 0 ? static_cast<float>(t / duration) : 1.0f;
    applyAt(curve(frac), loopType == LoopType::Incremental ? w.loop : 0);
    return true;
}

bool Tweener::goTo(double p, bool forward) {
    if (const auto leave = enter(p, forward)) return *leave;
    if (p < delay - kEpsilon) {
        // Played back past its start inside a yoyo sequence: show the start again.
        if (started_ && !forward) return apply({0, 0, false});
        return true;
    }
    if (!started_) {
        started_ = true;
        startup();
        if (!fire(onStart)) return false;
        if (inert_) return true;
    }
    const Where w = locate(p);
    if (!apply(w)) return false;
    if (inert_) return true;
    if (!fire(onUpdate)) return false;
    if (inert_ || !forward) return true;
    const int done = w.end ? w.loop + 1 : w.loop;
    // One long frame can cross several repetitions, and each gets its own onStepComplete.
    while (completedLoops_ < done) {
        ++completedLoops_;
        if (!fire(onStepComplete)) return false;
        if (inert_) return true;
    }
    if (w.end && !passComplete_) {
        passComplete_ = true;
        if (!fire(onComplete)) return false;
    }
    return true;
}

void Tweener::newPass() {
    passComplete_ = false;
    completedLoops_ = 0;
}

void Tweener::rewind() {
    newPass();
    position_ = 0;
    // started_ stays set, so the start value is not read again and onStart does not repeat.
    if (started_ && !inert_ && linksAlive()) apply({0, 0, false});
}

}  // namespace engine::tween::detail
