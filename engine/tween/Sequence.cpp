/*
 * Builds a timeline by turning each call into a start time on the underlying SequenceNode. An
 * adding method first asks seq() whether the timeline may still change, then, for tweens, has
 * adoptable() vet the child, and only then places it. A refused call is skipped and the handle is
 * returned all the same, so chains go on.
 */
#include "engine/tween/Sequence.h"

#include <string>

#include "engine/tween/CallbackNode.h"
#include "engine/tween/SequenceNode.h"

namespace engine::tween {

Sequence::Sequence(std::shared_ptr<detail::SequenceNode> n) : TweenOptions(std::move(n)) {}

// Gives null without a log when the handle refers to no node, as a default-made Sequence does, and
// with a log once the timeline is locked or done.
std::shared_ptr<detail::SequenceNode> Sequence::seq(const char* what) const {
    auto n = std::static_pointer_cast<detail::SequenceNode>(node());
    if (!n) return nullptr;
    if (n->locked() || n->state == detail::Node::State::Done) {
        Log::error(std::string("sequence: ") + what + " after the sequence has started is ignored");
        return nullptr;
    }
    return n;
}

std::shared_ptr<detail::Node> Sequence::adoptable(const TweenControl& t, const char* what) const {
    auto child = t.node();
    auto self = node();
    const char* why = nullptr;
    if (!child) why = "the tween is gone";
    else if (child == self) why = "a sequence cannot hold itself";
    else if (child->parent) why = "the tween is already in a sequence";
    else if (child->started() || child->state != detail::Node::State::Running) why = "the tween has already run";
    if (why) {
        Log::error(std::string("sequence: ") + what + " ignored: " + why);
        return nullptr;
    }
    // Endless repetition would give the child no end, and a step appended after it would have no
    // start time.
    if (child->loops < 0) {
        Log::warning("sequence: a tween inside a sequence cannot loop endlessly; it plays once");
        child->loops = 1;
    }
    return child;
}

Sequence& Sequence::append(const TweenControl& t) {
    if (auto s = seq("append"))
        if (auto c = adoptable(t, "append")) s->place(c, s->duration());
    return *this;
}

Sequence& Sequence::join(const TweenControl& t) {
    if (auto s = seq("join"))
        if (auto c = adoptable(t, "join")) s->place(c, s->lastStart());
    return *this;
}

Sequence& Sequence::insert(float seconds, const TweenControl& t) {
    if (auto s = seq("insert"))
        if (auto c = adoptable(t, "insert")) s->place(c, seconds);
    return *this;
}

Sequence& Sequence::prepend(const TweenControl& t) {
    if (auto s = seq("prepend"))
        if (auto c = adoptable(t, "prepend")) {
            // The shift comes first, or the new child would be moved along with the rest. With 2 s
            // placed and a 1 s tween prepended, a child at 0 moves to 1 and the length becomes 3
            // s.
            s->shift(c->span());
            s->place(c, 0);
        }
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (auto s = seq("appendInterval")) {
        const double start = s->duration();
        s->extendTo(start + std::max(0.0f, seconds));
        // A 1 s interval after 2 s ends at 3 s, but a following join() starts with it, at 2 s.
        s->setLastStart(start);
    }
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    if (auto s = seq("prependInterval")) {
        s->shift(std::max(0.0f, seconds));
        s->setLastStart(0);
    }
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
    if (auto s = seq("appendCallback"))
        s->place(std::make_shared<detail::CallbackNode>(std::make_shared<const std::function<void()>>(std::move(fn))),
                 s->duration());
    return *this;
}

Sequence& Sequence::insertCallback(float seconds, std::function<void()> fn) {
    if (auto s = seq("insertCallback"))
        s->place(std::make_shared<detail::CallbackNode>(std::make_shared<const std::function<void()>>(std::move(fn))),
                 seconds);
    return *this;
}

}  // namespace engine::tween
