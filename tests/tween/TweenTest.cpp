/*
 * Checks single tweens from creation to death: start values, delays, loops, callbacks, time
 * scaling and the ways they end. The context's manager advances a tween as frames run and drops it
 * when it finishes, so handles are kept only to steer or query it. Linear tweens and frames of 0.1
 * s turn expected values into simple fractions, and activeCount() shows whether anything lingers.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace engine::tween;
using tweentest::Journal;
using tweentest::Tint;
using Tweens = tweentest::TweenFixture;

TEST_F(Tweens, WaitsOutItsDelayThenReadsItsStartAndRunsItsCallbacksInOrder) {
    x = 5;
    // The start is read when the delay runs out and the end lies 1 above it: 10 to 11, not 5 to 6.
    // Two frames use up the 0.2 s delay, and the next two cover half of 0.4 s, giving 10.5.
    tweenX(1, 0.4f).setDelay(0.2f).setRelative().onStart(note("start")).onComplete(note("complete"))
        .onKill(note("kill"));
    frames(1);
    x = 10;  // changed during the delay: the tween starts from here
    EXPECT_TRUE(j.empty());
    frames(1);
    EXPECT_EQ(j, Journal{"start"});
    EXPECT_FLOAT_EQ(x, 10);
    frames(2);
    EXPECT_FLOAT_EQ(x, 10.5f);
    frames(2);
    EXPECT_EQ(x, 11);
    EXPECT_EQ(j, (Journal{"start", "complete", "kill"}));
    EXPECT_EQ(manager.activeCount(), 0u);
}

TEST_F(Tweens, LoopsRestartGoBackAndForthOrGrow) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> values;  // after each 0.1 s frame of a 0 -> 1 tween over 0.2 s
    };
    // A pass takes two frames. Between passes restart already shows the next start, 0, and yoyo
    // turns at 1, while incremental begins its second pass at 1 and ends at 2.
    const Case cases[] = {
        {"restart", 3, LoopType::Restart, {0.5f, 0, 0.5f, 0, 0.5f, 1}},
        {"yoyo", 2, LoopType::Yoyo, {0.5f, 1, 0.5f, 0}},
        {"incremental", 2, LoopType::Incremental, {0.5f, 1, 1.5f, 2}},
    };
    for (auto& c : cases) {
        x = 0;
        int steps = 0, completes = 0;
        tweenX(1, 0.2f).setLoops(c.loops, c.type).onStepComplete([&] { ++steps; }).onComplete([&] { ++completes; });
        for (float v : c.values) {
            frames(1);
            EXPECT_NEAR(x, v, 1e-5f) << c.name;
        }
        EXPECT_EQ(steps, c.loops) << c.name;
        EXPECT_EQ(completes, 1) << c.name;
        EXPECT_EQ(manager.activeCount(), 0u) << c.name;
    }
}

TEST_F(Tweens, AnEndlessLoopRunsUntilKilled) {
    auto h = tweenX(1, 0.2f).setLoops(-1, LoopType::Yoyo).onComplete(note("complete")).onKill(note("kill"));
    // 101 frames are 10.1 s: 50 full passes of 0.2 s and half of the next, which runs forward, so
    // x stands at 0.5.
    frames(101);
    EXPECT_TRUE(h.isPlaying());
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_EQ(h.completedLoops(), 50);
    h.kill();
    frames(3);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_FALSE(h.isActive());
    EXPECT_EQ(j, Journal{"kill"});
}

TEST_F(Tweens, KillStopsWhereItStandsWhileCompletingJumpsToTheEnd) {
    struct Case {
        const char* name;
        std::function<void(TweenHandle&)> stop;
        float value;
        Journal calls;
    };
    const Case cases[] = {
        {"kill", [](TweenHandle& h) { h.kill(); }, 0.5f, {"kill"}},
        {"kill completing", [](TweenHandle& h) { h.kill(true); }, 1, {"step", "complete", "kill"}},
        {"complete", [](TweenHandle& h) { h.complete(); }, 1, {"step", "complete", "kill"}},
        {"complete an endless yoyo mid-way back", [](TweenHandle& h) { h.complete(); }, 0, {"step", "complete", "kill"}},
    };
    for (auto& c : cases) {
        x = 0;
        j.clear();
        const bool endless = std::string(c.name).find("endless") != std::string::npos;
        auto h = tweenX(1, 0.4f).onStepComplete(note("step")).onComplete(note("complete")).onKill(note("kill"));
        if (endless) h.setLoops(-1, LoopType::Yoyo);
        // Six frames are one full pass of 0.4 s and half of the way back, so completing lands on
        // the end of that backward pass, 0. Two frames leave the single pass at 0.5.
        frames(endless ? 6 : 2);
        c.stop(h);
        EXPECT_NEAR(x, c.value, 1e-5f) << c.name;
        Journal expected = c.calls;
        if (endless) expected.insert(expected.begin(), "step");  // the first repetition ended on its own
        EXPECT_EQ(j, expected) << c.name;
        EXPECT_FALSE(h.isActive()) << c.name;
        // More frames show that a stopped tween neither writes its value nor calls back again.
        frames(2);
        EXPECT_NEAR(x, c.value, 1e-5f) << c.name;
        EXPECT_EQ(j, expected) << c.name;
    }
}

TEST_F(Tweens, CallbacksMayKillOrCompleteAnyTweenAndMakeNewOnes) {
    float y = 0;
    auto other = to<float>([&] { return y; }, [&](float v) { y = v; }, 1, 1.0f).onKill(note("other killed"));
    TweenHandle self;
    TweenHandle made;
    int updates = 0;
    // The handles are captured by reference and filled in afterwards, which works because no
    // update runs until frames().
    self = tweenX(1, 1.0f).onUpdate([&] {
        if (++updates == 2) {
            self.kill();  // itself, from inside its own callback
            other.kill(true);
            // A tween made during an update takes its first step in the next frame; at 0.1 s long
            // it would otherwise be done in this one.
            made = tweenX(-1, 0.1f).onComplete(note("made done"));
        }
    });
    frames(2);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(self.isActive());
    EXPECT_EQ(y, 1) << "completed from another tween's callback";
    EXPECT_EQ(j, Journal{"other killed"});
    frames(1);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(j, (Journal{"other killed", "made done"}));

    // Completing itself from its own update finishes it once, not twice.
    int completes = 0;
    TweenHandle h;
    h = tweenX(5, 1.0f).onUpdate([&] { h.complete(); }).onComplete([&] { ++completes; });
    frames(3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(x, 5);
}

TEST_F(Tweens, ATweenDiesSilentlyWithItsTarget) {
    auto* tint = obj->addComponent<Tint>();
    int* calls = new int(0);  // freed with the object: ASan catches any later call
    struct Owner : Component {
        int* n;
        explicit Owner(int* p) : n(p) {}
        ~Owner() override { delete n; }
    };
    auto* owner = obj->addComponent<Owner>(calls);
    tweenColor(*tint, Color::black(), 1.0f).onUpdate([owner] { ++*owner->n; }).onKill([owner] { ++*owner->n; });
    tweenAlpha(*tint, 0.0f, 1.0f).onComplete([owner] { ++*owner->n; });
    scale(obj->transform(), 2.0f, 1.0f).onUpdate([owner] { ++*owner->n; });
    frames(2);
    // Two frames times two onUpdate counters. The count cannot be read after the object is gone,
    // because the int is deleted with its Owner.
    EXPECT_EQ(*calls, 4);
    EXPECT_EQ(manager.activeCount(), 3u);
    obj->destroy();
    frames(3);
    EXPECT_EQ(manager.activeCount(), 0u);

    // The colour tweens kept each other's channels.
    auto* other = GameObject::create("other")->addComponent<Tint>();
    // This target has alpha 1, yet alpha ends at 0: the colour tween leaves that channel to the
    // other one.
    tweenColor(*other, Color(0, 0, 0, 1), 0.2f).setEase(Ease::Linear);
    tweenAlpha(*other, 0.0f, 0.2f).setEase(Ease::Linear);
    frames(2);
    EXPECT_EQ(other->c, Color(0, 0, 0, 0));
}

TEST_F(Tweens, ScaledTimeUnscaledTimeAndSpeed) {
    float a = 0, b = 0, c = 0;
    to<float>([&] { return a; }, [&](float v) { a = v; }, 1, 1.0f).setEase(Ease::Linear);
    to<float>([&] { return b; }, [&](float v) { b = v; }, 1, 1.0f).setEase(Ease::Linear).setIgnoreTimeScale();
    to<float>([&] { return c; }, [&](float v) { c = v; }, 1, 1.0f).setEase(Ease::Linear).setSpeed(2);
    // At scale 0 only b moves, by 0.2. Two frames at 0.5 then make 0.1 s of scaled time: a gains
    // 0.1, c twice that, and b another 0.2.
    ctx.time().setTimeScale(0);
    frames(2);
    EXPECT_EQ(a, 0);
    EXPECT_NEAR(b, 0.2f, 1e-5f);
    EXPECT_EQ(c, 0);
    ctx.time().setTimeScale(0.5f);
    frames(2);
    EXPECT_NEAR(a, 0.1f, 1e-5f);
    EXPECT_NEAR(b, 0.4f, 1e-5f);
    EXPECT_NEAR(c, 0.2f, 1e-5f);
}

TEST_F(Tweens, TransformTweensFromValuesAndKillingByTarget) {
    auto& tr = obj->transform();
    auto* other = GameObject::create("other");
    tr.setLocalPosition({1, 2, 0});
    // With from() the given value becomes the start and the current position the end; from(0.0f)
    // names the start and keeps 1 as the end.
    localMove(tr, {0, 5, 0}, 0.2f).from();
    EXPECT_EQ(tr.localPosition(), Vec3(0, 5, 0)) << "a from-tween shows its start at once";
    scale(tr, 1.0f, 0.2f).from(0.0f);
    EXPECT_EQ(tr.localScale(), Vec3(0, 0, 0));
    localRotate(other->transform(), 90, 0.2f);
    frames(2);
    EXPECT_EQ(tr.localPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(tr.localScale(), Vec3(1, 1, 1));
    EXPECT_EQ(other->transform().localRotation(), 90);

    move(tr, {3, 3, 0}, 1.0f);
    scale(tr, 4.0f, 1.0f);
    auto rot = localRotate(other->transform(), 0, 1.0f);
    frames(1);
    // Killing by object finds both tweens on its transform and, with true, completes them. The
    // rotation belongs to another object's transform and needs its own call.
    EXPECT_EQ(killTweensOf(*obj, true), 2);
    EXPECT_EQ(tr.position(), Vec3(3, 3, 0));
    EXPECT_EQ(tr.localScale(), Vec3(4, 4, 4));
    EXPECT_TRUE(rot.isActive());
    EXPECT_EQ(killTweensOf(&other->transform()), 1);
    EXPECT_EQ(manager.activeCount(), 0u);
}

TEST_F(Tweens, PauseElapsedDelayedCallsAndValues) {
    auto h = tweenX(1, 1.0f).setDelay(0.5f);
    // 0.7 s less the 0.5 s delay: elapsed() leaves the delay out.
    frames(7);
    EXPECT_NEAR(h.elapsed(), 0.2f, 1e-5f);
    h.pause();
    frames(3);
    EXPECT_TRUE(h.isActive());
    EXPECT_FALSE(h.isPlaying());
    EXPECT_NEAR(x, 0.2f, 1e-5f);
    h.play();
    frames(1);
    EXPECT_NEAR(x, 0.3f, 1e-5f);

    delayedCall(0.25f, note("called"));
    std::vector<int> counted;
    value<int>(0, 3, 0.3f, [&](int v) { counted.push_back(v); }).setEase(Ease::Linear);
    // 0.2 s falls short of the call at 0.25 s, and the third frame passes it. The integer tween
    // gains 1 a frame over its 0.3 s.
    frames(2);
    EXPECT_TRUE(j.empty());
    frames(1);
    EXPECT_EQ(j, Journal{"called"});
    EXPECT_EQ(counted, (std::vector<int>{1, 2, 3}));
}

TEST_F(Tweens, WithoutAManagerTweensAreRefusedClearly) {
    // A new context becomes the current one, and tweens look for their manager there. The
    // fixture's own context is made current again before teardown.
    Context bare;
    EXPECT_THROW(tweenX(1, 1.0f), std::logic_error);
    ctx.makeCurrent();
}
