/*
 * Steps the tweens of one context once per frame. A node made while a tick runs waits in a second
 * list, so the list being walked does not grow under the loop. The sweep that closes the tick
 * drops ended nodes first and then merges the waiting ones in. A killed node therefore stays
 * listed until that sweep, and every walk over the lists has to check its state.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <stdexcept>

namespace engine::tween {

TweenManager::TweenManager(Context& ctx) : ctx_(ctx) {
    ctx_.addSystem(this);
    ctx_.provide<TweenManager>(this);
}

TweenManager::~TweenManager() {
    ctx_.removeSystem(this);
    // Cleared only while the service still points here, so a manager registered later keeps its
    // place.
    if (ctx_.service<TweenManager>() == this) ctx_.provide<TweenManager>(nullptr);
    // Callbacks held by the tweens go with them; none of them runs.
    auto all = std::move(tweens_);
    auto more = std::move(added_);
}

TweenManager& TweenManager::current() {
    auto* m = Context::current().service<TweenManager>();
    if (!m) throw std::logic_error("no TweenManager runs in this context: make one next to the Context");
    return *m;
}

void TweenManager::add(std::shared_ptr<detail::Node> node) {
    (ticking_ ? added_ : tweens_).push_back(std::move(node));
}

void TweenManager::tick(float deltaTime, float unscaledDeltaTime) {
    ticking_ = true;
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::Node* t = tweens_[i].get();
        if (t->parent || t->manual || t->paused || t->state != detail::Node::State::Running) continue;
        const double dt = t->ignoreTimeScale ? unscaledDeltaTime : deltaTime;
        // At speed 2 a frame of 0.02 s moves the node by 0.04 s. A negative speed holds it still,
        // because advance() cuts the step off at zero.
        t->advance(dt * t->speed);
    }
    ticking_ = false;
    sweep();
}

void TweenManager::sweep() {
    // Finished nodes are destroyed only after the list is whole again: their callbacks'
    // captures may make or kill tweens as they go.
    std::vector<std::shared_ptr<detail::Node>> gone;
    // A node that has gained a parent leaves the list too, since the parent's timeline moves it
    // from then on. The stable partition keeps the survivors running in the order they were added.
    auto keep = std::stable_partition(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return !t->parent && t->state != detail::Node::State::Done && t->linksAlive();
    });
    std::move(keep, tweens_.end(), std::back_inserter(gone));
    tweens_.erase(keep, tweens_.end());
    for (auto& a : added_) tweens_.push_back(std::move(a));
    added_.clear();
    gone.clear();
}

// The copy shares ownership, so callbacks run by a kill may add tweens or start a sweep without
// upsetting the caller's loop.
std::vector<std::shared_ptr<detail::Node>> TweenManager::snapshot() const {
    std::vector<std::shared_ptr<detail::Node>> all(tweens_);
    all.insert(all.end(), added_.begin(), added_.end());
    return all;
}

int TweenManager::killTweensOf(const void* target, bool complete) {
    // Null is the default target, so without this check it would match each tween that was never
    // given one.
    if (!target) return 0;
    int count = 0;
    for (auto& t : snapshot())
        if (!t->parent && t->target == target && t->state == detail::Node::State::Running) {
            t->kill(complete);
            ++count;
        }
    return count;
}

int TweenManager::killAll(bool complete) {
    int count = 0;
    for (auto& t : snapshot())
        if (!t->parent && t->state == detail::Node::State::Running) {
            t->kill(complete);
            ++count;
        }
    return count;
}

// A node in the middle of finishing still counts here, although the kill functions pass over it.
std::size_t TweenManager::activeCount() const {
    std::size_t c = 0;
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (!t->parent && t->state != detail::Node::State::Done && t->linksAlive()) ++c;
    return c;
}

}  // namespace engine::tween
