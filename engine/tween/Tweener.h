#pragma once
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenNode.h"

namespace engine::tween::detail {

/// A single tween: one value from a start to an end over a duration, on a curve.
/// Subclasses read the start when it begins and write values.
class Tweener : public Node {
public:
    double duration = 0;
    Ease ease = kDefaultEase;
    std::function<float(float)> customEase;  ///< replaces `ease` when set

    double loopDuration() const override { return duration; }
    bool goTo(double p, bool forward) override;
    void rewind() override;
    void newPass() override;

    /// Tweens of values that can be offset: relative ends, from-values. Others ignore.
    virtual void setRelative(bool on) = 0;
    virtual void setFromCurrent() = 0;

protected:
    /// Reads the start value (after any delay), unless a from-value fixed it already.
    virtual void startup() = 0;
    /// Writes the value at `eased` (0 start .. 1 end) of repetition `loop` (offset for
    /// incremental loops, 0 otherwise).
    virtual void applyAt(float eased, int loop) = 0;

private:
    float curve(float t) const;
    bool apply(const Where& w);
};

}  // namespace engine::tween::detail
