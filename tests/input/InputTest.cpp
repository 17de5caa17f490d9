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
