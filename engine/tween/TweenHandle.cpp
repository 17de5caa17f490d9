/*
 * Carries out what a handle is asked to do on a node it refers to weakly: each call locks the node
 * and, if it is gone, does nothing or answers false, 0 or null. Set-up calls go through
 * editable(), which also refuses a finished node.
 */
#include "engine/tween/TweenHandle.h"

#include <limits>

namespace engine::tween {

std::shared_ptr<detail::Node> TweenControl::editable() const {
    auto n = node_.lock();
    return n && n->state != detail::Node::State::Done ? n : nullptr;
}

bool TweenControl::isActive() const {
    auto n = node_.lock();
    // A child of a sequence counts as active only while the sequence at its root is active too.
    return n && n->active() && n->root().active();
}

bool TweenControl::isPlaying() const {
    auto n = node_.lock();
    return n && isActive() && !n->root().paused;
}

float TweenControl::elapsed(bool includeLoops) const {
    auto n = node_.lock();
    if (!n) return 0;
    const double played = std::max(0.0, n->position() - n->delay);
    const double d = n->loopDuration();
    if (includeLoops || d <= 0) return static_cast<float>(played);
    // With 2 s repetitions, 5 s played and 2 completed, this gives 5 - 4 = 1 s.
    return static_cast<float>(std::min(d, played - d * n->completedLoops()));
}

float TweenControl::duration(bool includeLoops) const {
    auto n = node_.lock();
    if (!n) return 0;
    if (!includeLoops) return static_cast<float>(n->loopDuration());
    // Endless is answered before span() is asked, as there is no finite total.
    if (n->loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(n->span() - n->delay);
}

int TweenControl::completedLoops() const {
    auto n = node_.lock();
    return n ? n->completedLoops() : 0;
}

void TweenControl::kill(bool complete) {
    if (auto n = node_.lock()) n->kill(complete);
}

void TweenControl::complete() {
    if (auto n = node_.lock()) n->complete();
}

void TweenControl::pause() {
    // A child is left alone: pausing belongs to the root, whose flag isPlaying() reads.
    if (auto n = node_.lock(); n && !n->parent) n->paused = true;
}

void TweenControl::play() {
    if (auto n = node_.lock(); n && !n->parent) n->paused = false;
}

void TweenControl::advance(float seconds) {
    if (auto n = node_.lock()) n->advance(static_cast<double>(seconds) * n->speed);
}

std::shared_ptr<detail::Tweener> TweenHandle::tweener() const {
    return std::static_pointer_cast<detail::Tweener>(editable());
}

TweenHandle& TweenHandle::setEase(Ease e) {
    if (auto t = tweener()) {
        t->ease = e;
        // Clears a curve function set earlier, so the named curve is the only one set.
        t->customEase = nullptr;
    }
    return *this;
}

TweenHandle& TweenHandle::setEase(std::function<float(float)> curve) {
    if (auto t = tweener()) t->customEase = std::move(curve);
    return *this;
}

TweenHandle& TweenHandle::setRelative(bool on) {
    if (auto t = tweener()) t->setRelative(on);
    return *this;
}

TweenHandle& TweenHandle::from() {
    if (auto t = tweener()) t->setFromCurrent();
    return *this;
}

}  // namespace engine::tween
