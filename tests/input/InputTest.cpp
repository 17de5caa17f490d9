#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace engine;

// A press and release that land between the same two frames must still be seen as a press.
TEST(Input, APressReleasedWithinOneFrameShowsOnTwoFrames) {
    Input in;
    in.fingerDown(1, {10, 10});
    in.fingerUp(1, {12, 10});
    in.mouseButton(0, true, {5, 5});
    in.mouseButton(0, false, {5, 5});
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(in.getMouseButtonDown(0));
    EXPECT_FALSE(in.getMouseButtonUp(0));
    EXPECT_TRUE(in.getMouseButton(0));

    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.getTouch(0).position, Vec2(12, 10));
    EXPECT_TRUE(in.getMouseButtonUp(0));
    EXPECT_FALSE(in.getMouseButton(0));

    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.getMouseButtonUp(0));
}

TEST(Input, ResetCancelsHeldTouchesVisibly) {
    Input in;
    in.fingerDown(3, {1, 1});
    in.beginFrame();
    in.reset();
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Canceled);
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

// A held key repeats after a delay at a steady rate whatever the frame rate, and once a
// frame at most; another reader sees no press the first one took.
TEST(Input, HeldKeysRepeatSteadilyAndATakenPressIsGone) {
    struct Case {
        float dt;
        int frames;
    };
    for (Case c : {Case{1.0f / 40, 40}, Case{1.0f / 144, 144}, Case{0.25f, 4}}) {
        SCOPED_TRACE(c.dt);
        Input in;
        in.keyEvent(Key::Right, true);
        int presses = 0;
        for (int f = 0; f < c.frames; ++f) {
            in.beginFrame(c.dt);
            presses += in.getKeyPressed(Key::Right);
            EXPECT_EQ(in.getKeyDown(Key::Right), f == 0);
        }
        // One second held: the press, then one repeat each interval after the delay.
        const int expected = 1 + static_cast<int>((1.0f - Input::kRepeatDelay) / Input::kRepeatInterval) + 1;
        if (c.dt < Input::kRepeatInterval) EXPECT_NEAR(presses, expected, 1);
        else EXPECT_EQ(presses, 3) << "the press, then once a frame past the delay: never once per interval spanned";
        in.keyEvent(Key::Right, false);
        in.beginFrame(c.dt);
        EXPECT_FALSE(in.getKeyPressed(Key::Right));
        EXPECT_FALSE(in.getKey(Key::Right));
    }

    Input in;
    in.keyEvent(Key::Enter, true, true);
    in.keyEvent(Key::Enter, false, true);  // within one frame: still one press
    in.beginFrame(0.025f);
    EXPECT_TRUE(in.getKeyDown(Key::Enter));
    EXPECT_TRUE(in.lastKeyFromPad());
    in.consumeKey(Key::Enter);
    EXPECT_FALSE(in.getKeyDown(Key::Enter));
    EXPECT_FALSE(in.getKeyPressed(Key::Enter));
    in.padUnplugged();
    in.beginFrame(0.025f);
    EXPECT_TRUE(in.padRemoved());
    in.beginFrame(0.025f);
    EXPECT_FALSE(in.padRemoved());
}
