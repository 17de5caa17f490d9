/*
 * Plays a timeline of child nodes by moving a playhead through it. goTo() turns the position into
 * a repetition and a place within it, and calls playInside(), which stops at the start and end
 * points on the way and has moveChildren() set the children there. The first goTo() past the delay
 * sorts the children and freezes the layout. A false from a child or callback is passed straight
 * up, and a set inert_ ends the step.
 */
#include "engine/tween/SequenceNode.h"

#include <algorithm>

namespace engine::tween::detail {
namespace {
// A frame that spans more repetitions than this (a tiny loop, a huge frame) skips the middle ones.
constexpr int kMaxLoopsPerStep = 1000;
}  // namespace

bool SequenceNode::place(std::shared_ptr<Node> node, double at) {
    if (started_) return false;
    at = std::max(0.0, at);
    node->parent = this;
    if (node->loops < 0) node->loops = 1;
    children_.push_back({node, at, static_cast<int>(children_.size())});
    duration_ = std::max(duration_, at + node->span());
    lastStart_ = at;
    return true;
}

// lastStart_ is left alone, so the caller sets it anew, through place() or setLastStart().
bool SequenceNode::shift(double seconds) {
    if (started_) return false;
    for (auto& c : children_) c.start += seconds;
    duration_ += seconds;
    intervalEnd_ += seconds;
    return true;
}

void SequenceNode::extendTo(double end) {
    intervalEnd_ = std::max(intervalEnd_, end);
    duration_ = std::max(duration_, end);
}

void SequenceNode::prepare() {
    // moveChildren() stops at the first child that starts too late, so it relies on this order;
    // equal starts keep the order of placing.
    std::stable_sort(children_.begin(), children_.end(), [](const Child& a, const Child& b) {
        return a.start < b.start || (a.start == b.start && a.order < b.order);
    });
    // Settings made on a child after it was placed still count.
    duration_ = intervalEnd_;
    points_.clear();
    for (auto& c : children_) {
        if (c.node->loops < 0) c.node->loops = 1;
        const double end = c.start + c.node->span();
        duration_ = std::max(duration_, end);
        points_.push_back(c.start);
        points_.push_back(end);
    }
    // The length is a point of its own because an interval can outlast the last child. Points
    // closer than kEpsilon are merged so that one instant is not visited twice.
    points_.push_back(duration_);
    std::sort(points_.begin(), points_.end());
    points_.erase(std::unique(points_.begin(), points_.end(),
                              [](double a, double b) { return b - a < kEpsilon; }),
                  points_.end());
    fresh_ = true;
}

bool SequenceNode::moveChildren(double t, bool forward) {
    if (forward) {
        for (auto& c : children_) {
            if (c.start > t + kEpsilon) break;
            if (!c.node->goTo(std::max(0.0, t - c.start), true)) return false;
            if (inert_) return true;
        }
        return true;
    }
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if (!it->node->started()) continue;
        if (!it->node->goTo(std::clamp(t - it->start, 0.0, it->node->span()), false)) return false;
        if (inert_) return true;
    }
    return true;
}

// With children over 0 to 1 and 1 to 2, a step from 0.9 to 1.3 stops at 1, where the first ends
// and the second begins, then goes on to 1.3. A step of no length does work only while fresh_ is
// set, so that children at 0 can begin.
bool SequenceNode::playInside(double from, double to) {
    if (to == from && !fresh_) return true;
    fresh_ = false;
    const bool forward = to >= from;
    if (forward) {
        for (double pt : points_) {
            if (pt <= from + kEpsilon) continue;
            if (pt >= to - kEpsilon) break;
            if (!moveChildren(pt, true)) return false;
            curLocal_ = pt;
            if (inert_) return true;
        }
    } else {
        for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
            if (*it >= from - kEpsilon) continue;
            if (*it <= to + kEpsilon) break;
            if (!moveChildren(*it, false)) return false;
            curLocal_ = *it;
            if (inert_) return true;
        }
    }
    if (!moveChildren(to, forward)) return false;
    curLocal_ = to;
    return true;
}

void SequenceNode::rewindChildren() {
    // Last first, so that where two children share a value the earliest start wins.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) it->node->rewind();
}

void SequenceNode::newPass() {
    passComplete_ = false;
    completedLoops_ = 0;
    for (auto& c : children_) c.node->newPass();
}

void SequenceNode::rewind() {
    passComplete_ = false;
    completedLoops_ = 0;
    if (!started_) return;
    position_ = 0;
    curLoop_ = 0;
    curLocal_ = 0;
    fresh_ = true;
    rewindChildren();
}

bool SequenceNode::goTo(double p, bool forward) {
    if (const auto leave = enter(p, forward)) return *leave;
    if (p < delay - kEpsilon) {
        if (started_ && !forward) return playInside(curLocal_, 0);
        return true;
    }
    if (!started_) {
        started_ = true;
        prepare();
        if (!fire(onStart)) return false;
        if (inert_) return true;
    }
    const Where w = locate(p);
    const bool yoyo = loopType == LoopType::Yoyo;
    // In a yoyo the odd repetitions run backwards: with a length of 3, local time 1 in repetition
    // 1 is playhead 2.
    const auto flip = [&](int loop, double local) { return yoyo && (loop & 1) ? duration_ - local : local; };
    if (!forward) {
        // Played backwards by a yoyo parent: no callbacks, just the values.
        curLoop_ = w.loop;
        return playInside(curLocal_, flip(w.loop, w.local));
    }
    // From repetition 0 to 5000, 4999 are counted as done without playing or calling back, and the
    // loop below plays just the last one.
    if (w.loop - curLoop_ > kMaxLoopsPerStep) {
        completedLoops_ += w.loop - curLoop_ - 1;
        curLoop_ = w.loop - 1;
    }
    while (curLoop_ < w.loop) {
        const double end = yoyo && (curLoop_ & 1) ? 0 : duration_;
        if (!playInside(curLocal_, end)) return false;
        if (inert_) return true;
        ++completedLoops_;
        if (!fire(onStepComplete)) return false;
        if (inert_) return true;
        ++curLoop_;
        if (yoyo) {
            // newPass() lets the callbacks in the children run again but also clears this node's
            // own count, which is therefore restored from curLoop_.
            newPass();
            completedLoops_ = curLoop_;
        } else {
            rewindChildren();
            curLocal_ = 0;
            // Makes children at 0 begin again even when no time is left over for the new
            // repetition.
            fresh_ = true;
        }
    }
    if (!playInside(curLocal_, flip(w.loop, w.local))) return false;
    if (inert_) return true;
    if (!fire(onUpdate)) return false;
    if (inert_) return true;
    // passComplete_ keeps a later move past the end from completing again until rewind() or
    // newPass() clears it; it is set before onComplete runs.
    if (w.end && !passComplete_) {
        ++completedLoops_;
        if (!fire(onStepComplete)) return false;
        if (inert_) return true;
        passComplete_ = true;
        return fire(onComplete);
    }
    return true;
}

}  // namespace engine::tween::detail
