/*
 * Tests the animator by stepping frames by hand and comparing the journal of fired events with the
 * clips' timelines. Most cases share popupController, whose clips mimic a popup opening and
 * closing; the looping test builds its own controller. Frame sizes are chosen to fall between
 * events or to pass several at once.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace engine::anim;
using animtest::grow;
using animtest::Journal;

namespace {

/// Idle -> Open (0.3 s, events) -> Opened; Close from Open or Opened only.
std::shared_ptr<AnimatorController> popupController() {
    auto c = std::make_shared<AnimatorController>();
    AnimationClip open{grow(0.3f)};
    // B and C share 0.2 s to pin down the order of simultaneous events: the one added first fires
    // first.
    open.events.add(0.1f, "A").add(0.2f, "B").add(0.2f, "C").add(0.3f, "FinishOpenAnim");
    AnimationClip close{[](tween::Sequence& s, GameObject& o) { s.append(tween::scale(o.transform(), 0.5f, 0.2f)); }};
    close.events.add(0.2f, "FinishCloseAnim");
    c->addState("Idle")
        .addState("Open", open)
        .addState("Opened")
        .addState("Close", close)
        .setNextState("Open", "Opened")
        .addTransition("Dialog_open", "Open")
        .addTransition("Dialog_close", "Close", "Open")
        .addTransition("Dialog_close", "Close", "Opened");
    return c;
}

struct Animators : animtest::AnimFixture {
    Animator* anim = obj->addComponent<Animator>(popupController());
    Animators() {
        for (const char* op : {"A", "B", "C", "FinishOpenAnim", "FinishCloseAnim"}) anim->setOperation(op, note(op));
    }
};

}  // namespace

TEST_F(Animators, EventsFireOnceEachInTimeOrderWhateverTheFrameSize) {
    for (float dt : {0.05f, 0.3f, 1.0f}) {
        j.clear();
        // From the second pass on the animator is in Opened, yet the trigger still leads to Open,
        // since that transition names no source state.
        anim->setTrigger("Dialog_open");
        EXPECT_EQ(anim->currentState(), "Open");
        EXPECT_EQ(obj->transform().localScale(), Vec3(0, 0, 0)) << "the first frame shows at once";
        // This makes 24, 4 and 2 frames; at 1.0 s the first frame alone passes the whole 0.3 s
        // clip and its four events.
        run(1.2f, dt);
        EXPECT_EQ(j, (Journal{"A", "B", "C", "FinishOpenAnim"})) << "frames of " << dt;
        EXPECT_EQ(anim->currentState(), "Opened") << dt;
        EXPECT_FALSE(anim->isPlaying());
        EXPECT_EQ(obj->transform().localScale(), Vec3(1, 1, 1));
    }
}

TEST_F(Animators, ATriggerWaitsForAStateThatTakesItAndANewClipStopsTheOld) {
    anim->setTrigger("Dialog_close");
    EXPECT_EQ(anim->currentState(), "Idle") << "no way to Close from Idle";
    EXPECT_TRUE(anim->isTriggerSet("Dialog_close"));
    anim->resetTrigger("Dialog_close");
    anim->setTrigger("Dialog_open");
    // 0.15 s lies between A at 0.1 and B at 0.2, so the close trigger interrupts the clip with
    // three events outstanding.
    frames(1, 0.15f);
    EXPECT_EQ(j, Journal{"A"});
    anim->setTrigger("Dialog_close");
    EXPECT_EQ(anim->currentState(), "Close");
    EXPECT_FALSE(anim->isTriggerSet("Dialog_close")) << "used up";
    // Half a second is more than the 0.2 s close clip needs to reach its event and its final
    // scale.
    frames(5);
    EXPECT_EQ(j, (Journal{"A", "FinishCloseAnim"})) << "the open clip's later events never fire";
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 0.5f);

    // Set while the object is inactive: kept, and taken when it is active again.
    obj->setActive(false);
    anim->setTrigger("Dialog_open");
    frames(3);
    // An inactive object's animator reports no state at all, not the state it was in.
    EXPECT_EQ(anim->currentState(), "");
    obj->setActive(true);
    EXPECT_EQ(anim->currentState(), "Open") << "from the default state, then the trigger";
    run(0.3f, 0.1f);
    EXPECT_EQ(j.back(), "FinishOpenAnim");
}

TEST_F(Animators, OperationsMayChangeTheAnimatorOrItsObjectMidFrame) {
    // The close clip's end deactivates the popup, as dialogs do; a big frame passes it.
    anim->setOperation("FinishCloseAnim", [this] {
        j.push_back("closed");
        obj->setActive(false);
    });
    // An event that triggers another state at once.
    anim->setOperation("B", [this] {
        j.push_back("B");
        // Entering Close from inside B's operation drops the rest of the open clip, even C, which
        // is due at the same 0.2 s.
        anim->setTrigger("Dialog_close");
    });
    anim->setTrigger("Dialog_open");
    frames(2, 1.0f);
    EXPECT_EQ(j, (Journal{"A", "B", "closed"}));
    EXPECT_FALSE(obj->activeSelf());

    // An operation whose owner is gone does nothing; a missing one is reported.
    LogCapture log;
    auto* helper = GameObject::create("helper");
    anim->setOperation("A", *helper, note("helper A"));
    // Replaces the operation above that triggered the close, so this time the open clip runs to
    // its end.
    anim->setOperation("B", note("B"));
    anim->removeOperation("C");
    helper->destroy();
    frames(1);
    obj->setActive(true);
    anim->setTrigger("Dialog_open");
    frames(1, 1.0f);
    // The journal is not cleared: the first three entries come from the earlier run. Of the new
    // ones A is silent because its owner is destroyed, and C is missing because its operation was
    // removed.
    EXPECT_EQ(j, (Journal{"A", "B", "closed", "B", "FinishOpenAnim"}));
    EXPECT_TRUE(log.contains("'C'", LogLevel::Error));
}

TEST_F(Animators, LoopingClipsRepeatTheirEventsAndStopWhenDestroyed) {
    auto c = std::make_shared<AnimatorController>();
    // The clip has no tweens to build, so its length of 0.2 s is given outright, and it loops.
    AnimationClip loop{{}, 0.2f, true};
    loop.events.add(0.1f, "tick");
    c->addState("Loop", loop);
    auto* o = GameObject::create("looper");
    auto* a = o->addComponent<Animator>(c);
    int ticks = 0;
    a->setOperation("tick", [&] { ++ticks; });
    frames(1, 0.5f);
    // Ticks fall at 0.1, 0.3 and 0.5 s; the one exactly at the frame's end counts.
    EXPECT_EQ(ticks, 3);
    a->setSpeed(2);
    frames(1, 0.5f);
    // At double speed the frame covers clip time 0.5 to 1.5 s, which adds ticks at 0.7, 0.9, 1.1,
    // 1.3 and 1.5: 3 + 5 = 8.
    EXPECT_EQ(ticks, 8);
    ctx.destroyImmediate(o);
    frames(3, 0.5f);
    EXPECT_EQ(ticks, 8);
    // Destroying the object must also end the looping tween, not merely silence its events.
    EXPECT_EQ(manager.activeCount(), 0u);
}
