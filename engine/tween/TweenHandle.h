#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenNode.h"
#include "engine/tween/ValueTween.h"

namespace engine::tween {

class Sequence;

/// Refers to a tween or sequence; reads as inactive once it has finished or been killed
/// (or its target was destroyed). Copies refer to the same tween. A tween placed in a
/// sequence plays as part of it: kill() only silences it there, the other controls
/// belong to the sequence.
class TweenControl {
public:
    TweenControl() = default;

    /// Not yet finished or killed (paused counts as active).
    bool isActive() const;
    bool isPlaying() const;
    explicit operator bool() const { return isActive(); }
    /// Seconds played, delay not counted; with `includeLoops` every repetition counts.
    float elapsed(bool includeLoops = true) const;
    /// One repetition, or all of them (infinite when endless), delay not counted.
    float duration(bool includeLoops = true) const;
    int completedLoops() const;

    /// Stops where it stands and fires onKill; with `complete`, completes first.
    void kill(bool complete = false);
    /// Jumps to the end: the callbacks on the way, onStepComplete, onComplete, onKill.
    /// An endless tween ends at the end of the repetition in progress.
    void complete();
    void pause();
    void play();
    /// Moves a tween made with setManualUpdate forward by `seconds` (times its speed).
    void advance(float seconds);

    bool operator==(const TweenControl& o) const { return node_.lock() == o.node_.lock(); }

protected:
    explicit TweenControl(std::shared_ptr<detail::Node> n) : node_(std::move(n)) {}
    std::shared_ptr<detail::Node> node() const { return node_.lock(); }
    /// The node, if it may still be set up.
    std::shared_ptr<detail::Node> editable() const;

private:
    friend class Sequence;
    std::weak_ptr<detail::Node> node_;
};

/// The settings every tween and sequence shares, returning the handle for chaining.
template <typename Self>
class TweenOptions : public TweenControl {
public:
    using TweenControl::TweenControl;

    Self& setDelay(float seconds) {
        if (auto n = editable()) n->delay = seconds > 0 ? seconds : 0;
        return self();
    }
    /// Repeats `count` times in all (-1: endless).
    Self& setLoops(int count, LoopType type = LoopType::Restart) {
        if (auto n = editable()) {
            n->loops = count < 0 ? -1 : count == 0 ? 1 : count;
            n->loopType = type;
        }
        return self();
    }
    /// Plays faster (> 1) or slower (< 1) than the frame time.
    Self& setSpeed(float s) {
        if (auto n = editable()) n->speed = s > 0 ? s : 0;
        return self();
    }
    /// Runs on unscaled time, so it keeps moving while the game's time scale is 0.
    Self& setIgnoreTimeScale(bool on = true) {
        if (auto n = editable()) n->ignoreTimeScale = on;
        return self();
    }
    /// Not advanced by the manager: the owner calls advance() itself.
    Self& setManualUpdate(bool on = true) {
        if (auto n = editable()) n->manual = on;
        return self();
    }
    /// What killTweensOf finds it by.
    Self& setTarget(const void* target) {
        if (auto n = editable()) n->target = target;
        return self();
    }
    /// Dies with `owner`, silently, without calling back into anything.
    Self& link(const Entity& owner) { return link(owner.lifeFlag()); }
    Self& link(const std::shared_ptr<LifeFlag>& life) {
        if (auto n = editable(); n && life) n->links.push_back(life);
        return self();
    }
    /// Once, when it begins (after its delay).
    Self& onStart(std::function<void()> fn) { return set(&detail::Node::onStart, std::move(fn)); }
    /// Every time it has moved.
    Self& onUpdate(std::function<void()> fn) { return set(&detail::Node::onUpdate, std::move(fn)); }
    /// At the end of every repetition.
    Self& onStepComplete(std::function<void()> fn) { return set(&detail::Node::onStepComplete, std::move(fn)); }
    /// Once, at the end of the last repetition or by complete().
    Self& onComplete(std::function<void()> fn) { return set(&detail::Node::onComplete, std::move(fn)); }
    /// When it stops for good, finished or killed (not when its target was destroyed).
    Self& onKill(std::function<void()> fn) { return set(&detail::Node::onKill, std::move(fn)); }

private:
    Self& self() { return static_cast<Self&>(*this); }
    Self& set(detail::Callback detail::Node::*slot, std::function<void()> fn) {
        if (auto n = editable()) (*n).*slot = std::make_shared<const std::function<void()>>(std::move(fn));
        return self();
    }
};

/// A single tween of one value.
class TweenHandle : public TweenOptions<TweenHandle> {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::Tweener> n) : TweenOptions(std::move(n)) {}

    TweenHandle& setEase(Ease e);
    /// A curve of its own (0..1 to 0..1), for example one made in a template.
    TweenHandle& setEase(std::function<float(float)> curve);
    /// The end is an offset from the value found when the tween begins.
    TweenHandle& setRelative(bool on = true);
    /// Plays from the given end to the current value, which is replaced at once.
    TweenHandle& from();
    /// Plays from `start` (shown at once) to the given end. `start` has the tween's
    /// value type; a number stands for all three axes of a Vec3.
    template <typename V>
    TweenHandle& from(V start);

private:
    std::shared_ptr<detail::Tweener> tweener() const;
};

template <typename V>
TweenHandle& TweenHandle::from(V start) {
    auto t = tweener();
    if (!t) return *this;
    if constexpr (std::is_arithmetic_v<V>) {
        const auto s = static_cast<float>(start);
        if (auto* f = dynamic_cast<detail::ValueTween<float>*>(t.get())) {
            f->setFromValue(s);
            return *this;
        }
        if (auto* i = dynamic_cast<detail::ValueTween<int>*>(t.get())) {
            i->setFromValue(static_cast<int>(start));
            return *this;
        }
        if (auto* v = dynamic_cast<detail::ValueTween<Vec3>*>(t.get())) {
            v->setFromValue(Vec3{s, s, s});
            return *this;
        }
    } else if (auto* typed = dynamic_cast<detail::ValueTween<V>*>(t.get())) {
        typed->setFromValue(start);
        return *this;
    }
    Log::error("tween: from() was given a value of another type than the tween's");
    return *this;
}

}  // namespace engine::tween
