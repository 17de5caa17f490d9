/*
 * Checks how a sequence lays tweens, intervals and callbacks on one timeline and in what order
 * they run. Children write to floats and to the fixture's journal while the test feeds frames of
 * chosen length; the journal then gives the order and the floats show how far time got. Several
 * tests cross many points in one long frame, where the order is hardest to keep.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"

using namespace engine;
using namespace engine::tween;
using tweentest::Journal;
using Sequences = tweentest::TweenFixture;

namespace {
/// A linear tween of `v` that notes its start and end.
TweenHandle noted(Journal& j, float& v, float end, float seconds, const std::string& name) {
    // `v` and `j` are captured by reference and must outlive the tween; `name` is copied into each
    // callback.
    return to<float>([&v] { return v; }, [&v](float n) { v = n; }, end, seconds)
        .setEase(Ease::Linear)
        .onStart([&j, name] { j.push_back(name + " start"); })
        .onComplete([&j, name] { j.push_back(name + " done"); });
}
}  // namespace

TEST_F(Sequences, TimeLeftOverWhenAStepEndsGoesIntoTheNextInTheSameFrame) {
    auto inner = sequence().append(noted(j, x, 1, 0.25f, "A")).appendCallback(note("cb"));
    sequence().append(inner).append(noted(j, x, 2, 0.5f, "B"));
    // A uses 0.25 s of the frame; the 0.05 s left is a tenth of B and takes x from 1 to 1.1.
    frames(1, 0.3f);
    EXPECT_EQ(j, (Journal{"A start", "A done", "cb", "B start"}));
    EXPECT_NEAR(x, 1.1f, 1e-5f) << "0.05 s of the frame went into B, which started from where A ended";
}

TEST_F(Sequences, ABigFrameVisitsJoinedInsertedIntervalAndCallbackPointsInTimeOrder) {
    float y = 0, z = 0;
    // A runs from 0 to 0.4, B joins it at 0 and ends at 0.2, and C is inserted from 0.1 to 0.3. B
    // is shorter than A, so the interval still begins where A ends and puts the callback at 0.5.
    auto s = sequence()
                 .append(noted(j, x, 1, 0.4f, "A"))
                 .join(noted(j, y, 1, 0.2f, "B"))
                 .appendInterval(0.1f)
                 .appendCallback(note("cb"))
                 .insert(0.1f, noted(j, z, 1, 0.2f, "C"))
                 .onComplete(note("sequence done"));
    EXPECT_FLOAT_EQ(s.duration(), 0.5f);
    frames(1, 1.0f);
    EXPECT_EQ(j, (Journal{"A start", "B start", "C start", "B done", "C done", "A done", "cb", "sequence done"}));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(z, 1);
    EXPECT_FALSE(s.isActive());

    j.clear();
    float w = 0;
    // Each prepend pushes what is already there later: E takes 0.1 to 0.2 and D takes 0.2 to 0.4.
    auto p = sequence().append(noted(j, x, 0, 0.2f, "D")).prepend(noted(j, w, 1, 0.1f, "E")).prependInterval(0.1f);
    EXPECT_FLOAT_EQ(p.duration(), 0.4f);
    frames(1, 0.09f);
    EXPECT_TRUE(j.empty()) << "everything moved behind the prepended interval";
    frames(1, 1.0f);
    EXPECT_EQ(j, (Journal{"E start", "E done", "D start", "D done"}));
}

TEST_F(Sequences, LoopsRestartOrPlayBackwards) {
    struct Case {
        const char* name;
        LoopType type;
        std::vector<float> values;  // after each 0.1 s frame: x 0 -> 1 in 0.2 s, then 1 -> 3 in 0.2 s
        int callbacks;              // the callback at 0.2 s runs on forward passes only
    };
    // A pass lasts four frames. When the first pass ends, restart already shows the next one's
    // start, 0, and not the 3 it reached; yoyo shows 3 at the turn and finishes on 0.
    const Case cases[] = {
        {"restart", LoopType::Restart, {0.5f, 1, 2, 0, 0.5f, 1, 2, 3}, 2},
        {"yoyo", LoopType::Yoyo, {0.5f, 1, 2, 3, 2, 1, 0.5f, 0}, 1},
    };
    for (auto& c : cases) {
        x = 0;
        int steps = 0, calls = 0;
        sequence()
            .append(tweenX(1, 0.2f))
            .appendCallback([&] { ++calls; })
            .append(tweenX(3, 0.2f))
            .setLoops(2, c.type)
            .onStepComplete([&] { ++steps; });
        for (float v : c.values) {
            frames(1);
            EXPECT_NEAR(x, v, 1e-5f) << c.name;
        }
        EXPECT_EQ(steps, 2) << c.name;
        EXPECT_EQ(calls, c.callbacks) << c.name;
        EXPECT_EQ(manager.activeCount(), 0u) << c.name;
    }
}

TEST_F(Sequences, KilledOrCompletedFromItsOwnCallback) {
    struct Case {
        const char* name;
        bool complete;
        Journal calls;
    };
    const Case cases[] = {
        {"kill", false, {"cb1", "cb2", "killed"}},
        {"complete", true, {"cb1", "cb2", "cb3", "done", "killed"}},
    };
    for (auto& c : cases) {
        j.clear();
        // Declared before it is built because the callback captures it by reference; the callback
        // reads it only once frames run.
        Sequence s;
        s = sequence()
                .insertCallback(0.1f, note("cb1"))
                .insertCallback(0.2f, [&] {
                    j.push_back("cb2");
                    // The frame would also reach 0.3 s. A plain kill drops cb3, while completing
                    // still runs the callback that lies ahead.
                    s.kill(c.complete);
                })
                .insertCallback(0.3f, note("cb3"))
                .appendInterval(1.0f)
                .onComplete(note("done"))
                .onKill(note("killed"));
        frames(1, 0.5f);
        EXPECT_EQ(j, c.calls) << c.name;
        frames(3, 0.5f);
        EXPECT_EQ(j, c.calls) << c.name;
    }
}

TEST_F(Sequences, AChildWhoseTargetIsDestroyedFallsSilentAndTheRestPlaysOn) {
    auto* doomed = GameObject::create("doomed");
    int scaleUpdates = 0;
    sequence()
        .append(scale(doomed->transform(), 2.0f, 0.4f).onUpdate([&] { ++scaleUpdates; }))
        .join(tweenX(1, 0.4f))
        .appendCallback(note("after"));
    frames(1);
    // The object is not gone at once: its child still gets the next frame's update, the second of
    // the two counted.
    doomed->destroy();
    frames(5);
    EXPECT_EQ(scaleUpdates, 2) << "it moved in the frame it was destroyed at, and never after";
    EXPECT_EQ(x, 1);
    EXPECT_EQ(j, Journal{"after"});

    // A sequence linked to an object goes with it, callbacks and all.
    auto* owner = GameObject::create("owner");
    sequence().append(tweenX(0, 0.2f)).appendCallback(note("never")).link(*owner);
    // The callback at 0.2 s needs two frames, and the owner is gone before the second.
    owner->destroy();
    frames(3);
    EXPECT_EQ(j, Journal{"after"});
    EXPECT_EQ(manager.activeCount(), 0u);
}

TEST_F(Sequences, RefusesChangesOnceStartedAndTweensThatRanAlready) {
    LogCapture log;
    auto ran = tweenX(1, 1.0f);
    auto s = sequence().appendInterval(1.0f);
    frames(1);
    // Two refusals, one error each: a started sequence takes no more children, and a tween that
    // has already run cannot become one.
    s.append(tweenX(2, 1.0f));
    auto fresh = sequence();
    fresh.append(ran);
    EXPECT_EQ(log.errors().size(), 2u);
    EXPECT_FLOAT_EQ(s.duration(), 1.0f);
    EXPECT_TRUE(ran.isPlaying()) << "a refused tween keeps running on its own";
}
