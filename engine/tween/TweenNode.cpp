/*
 * Keeps time for timeline nodes and ends the roots among them. A frame runs from advance() into
 * the subclass's goTo(), which opens with enter(), finds its repetition with locate() and reports
 * through fire(). A false result means the root has stopped, and each caller must unwind without
 * touching the timeline further. While busy_ is set, a kill marks the root at once, but a
 * completion is only noted and carried out after the step has returned.
 */
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>

namespace engine::tween::detail {

double Node::span() const {
    const double d = loopDuration();
    // An endless repetition of nothing would never end: it plays once.
    if (loops < 0 && d > 0) return forcedEnd_ >= 0 ? forcedEnd_ : kInfinite;
    // A delay of 0.5 with 3 loops of 2 s spans 6.5 s. A loop count of 0 plays once.
    return delay + std::max(loops, 1) * d;
}

bool Node::linksAlive() const {
    for (auto& l : links)
        if (!l->alive) return false;
    return true;
}

Node& Node::root() {
    Node* n = this;
    while (n->parent) n = n->parent;
    return *n;
}

double Node::clampToSpan(double p) const {
    const double s = span();
    if (p < 0) return 0;
    // Snapping to the exact end lets enter() compare positions with == despite rounding in the
    // summed frame times.
    return p > s - kEpsilon ? s : p;
}

std::optional<bool> Node::enter(double& p, bool forward) {
    // True, because a silenced child must not stop its root.
    if (inert_) return true;
    p = clampToSpan(p);
    const double s = span();
    // Unmoved: nothing to show, unless it still has to report its end.
    if (started_ && p == position_ && (!forward || passComplete_ || p < s)) return true;
    position_ = p;
    if (!linksAlive()) return die();
    return std::nullopt;
}

Node::Where Node::locate(double p) const {
    const double d = loopDuration();
    const double s = span();
    if (p >= s - kEpsilon) {
        // The end belongs to the last repetition at full length, not to the start of another. An
        // endless node gets here once forcedEnd_ is set, and its last repetition is worked out
        // from that span.
        int last = 0;
        if (loops > 0) last = loops - 1;
        else if (d > 0) last = std::max(0, static_cast<int>(std::llround((s - delay) / d)) - 1);
        return {last, d, true};
    }
    if (d <= 0) return {0, 0, false};
    const double lp = std::max(0.0, p - delay);
    // With 2 s loops, 1.9999995 already counts as repetition 1. The local time would then be
    // slightly negative, so it is clamped to 0.
    auto n = static_cast<long long>(std::floor((lp + kEpsilon) / d));
    if (loops > 0) n = std::min<long long>(n, loops - 1);
    n = std::min<long long>(n, std::numeric_limits<int>::max() - 1);
    const double local = std::clamp(lp - static_cast<double>(n) * d, 0.0, d);
    return {static_cast<int>(n), local, false};
}

double Node::completionPoint() const {
    const double d = loopDuration();
    if (!started_) return delay + d;
    // With no delay and 2 s loops, a node at 5 s is in repetition 2 and ends at 6 s.
    return delay + (locate(position_).loop + 1) * d;
}

bool Node::fire(const Callback& cb) {
    // Nothing to call: nothing can have stopped the root since the last callback.
    if (!cb || !*cb) return true;
    Node* r = this;
    // Goes all the way up, since a dead link or a silenced node at any level mutes the callbacks
    // below it.
    for (Node* n = this; n; n = n->parent) {
        if (n->inert_) return true;
        if (!n->linksAlive()) return n->die();
        r = n;
    }
    if (r->abort_ || r->state == State::Done) return false;
    Callback keep = cb;
    (*keep)();
    return !r->abort_ && r->state != State::Done;
}

bool Node::die() {
    // A nested node reports true so that its parent carries on without it. Only a root's death
    // stops the step.
    if (parent) {
        inert_ = true;
        return true;
    }
    state = State::Done;
    abort_ = true;
    return false;
}

void Node::advance(double dt) {
    if (parent || busy_ || state != State::Running || paused) return;
    if (!linksAlive()) {
        state = State::Done;
        return;
    }
    busy_ = true;
    abort_ = false;
    goTo(clampToSpan(position_ + std::max(0.0, dt)), true);
    busy_ = false;
    // The abort made goTo() return early. finishNow() clears it and travels the rest of the way.
    if (completeRequested_) {
        completeRequested_ = false;
        if (state == State::Running) finishNow();
        return;
    }
    if (state == State::Running && passComplete_) {
        // Set before onKill runs, so a kill from inside that callback finds nothing left to do.
        // onKill also follows a natural end.
        state = State::Done;
        if (onKill && *onKill && linksAlive()) {
            Callback keep = onKill;
            (*keep)();
        }
    }
}

void Node::kill(bool complete) {
    if (parent) {
        inert_ = true;
        return;
    }
    if (state != State::Running) return;
    if (complete) {
        this->complete();
        return;
    }
    state = State::Done;
    if (busy_) abort_ = true;
    if (onKill && *onKill && linksAlive()) {
        Callback keep = onKill;
        (*keep)();
    }
}

void Node::complete() {
    if (parent || state != State::Running) return;
    if (busy_) {
        // Inside one of its own callbacks: stop that step, then finish once it has unwound.
        completeRequested_ = true;
        abort_ = true;
        return;
    }
    finishNow();
}

void Node::finishNow() {
    // Finishing still lets fire() run callbacks, while kill(), complete() and advance() ignore the
    // node, so it cannot end twice.
    state = State::Finishing;
    busy_ = true;
    abort_ = false;
    if (loops < 0) forcedEnd_ = completionPoint();
    const bool ok = goTo(span(), true);
    // Makes up for a goTo() that came back without reporting the end, so onComplete runs once
    // either way.
    if (ok && state == State::Finishing && !passComplete_) {
        passComplete_ = true;
        fire(onComplete);
    }
    busy_ = false;
    if (state != State::Finishing) return;  // its target went away on the way
    state = State::Done;
    if (onKill && *onKill && linksAlive()) {
        Callback keep = onKill;
        (*keep)();
    }
}

}  // namespace engine::tween::detail
