#pragma once
#include <functional>
#include <memory>

#include "engine/tween/TweenHandle.h"

namespace engine::tween {

namespace detail {
class SequenceNode;
}

/// A timeline of tweens, intervals and callbacks, played as one tween. Build it before
/// its first frame; tweens given to it stop running on their own and play as part of
/// it. Tweens of a sequence may not loop endlessly (they play once).
class Sequence : public TweenOptions<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceNode> n);

    /// After everything placed so far.
    Sequence& append(const TweenControl& t);
    /// At the same time as the tween, interval or callback added last.
    Sequence& join(const TweenControl& t);
    /// At `seconds` from the start, in parallel with whatever plays then.
    Sequence& insert(float seconds, const TweenControl& t);
    /// Before everything placed so far, which moves later by the tween's length.
    Sequence& prepend(const TweenControl& t);
    Sequence& appendInterval(float seconds);
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(std::function<void()> fn);
    Sequence& insertCallback(float seconds, std::function<void()> fn);

private:
    std::shared_ptr<detail::SequenceNode> seq(const char* what) const;
    std::shared_ptr<detail::Node> adoptable(const TweenControl& t, const char* what) const;
};

}  // namespace engine::tween
