/*
 * Tests a counter that moves a sprite number display from its present value to a new one.
 * Initarize sets the value outright and ends a count under way; ChangeScore starts a timed count
 * whose steps go to the display. The tests compare the counter, the display's score and the
 * sprites shown as frames pass.
 */
#include <gtest/gtest.h>

#include "AnimationFixture.h"
#include "game/animation/AnimateNumberForSpriteNumbers.h"
#include "game/animation/SpriteNumbersBuilder.h"

using namespace animation_test;

struct AnimateNumber : AnimationFixture {
    // Members are initialised in order of declaration, so the display has to come before the
    // counter that is built on it.
    SpriteNumbers* display = SpriteNumbersBuilder::create(canvas->gameObject(), 40);
    AnimateNumberForSpriteNumbers* counter =
        display->gameObject()->addComponent<AnimateNumberForSpriteNumbers>(display);
};

TEST_F(AnimateNumber, InitarizeShowsAtOnceAndStopsACount) {
    counter->Initarize(1500);
    EXPECT_EQ(counter->Number(), 1500);
    EXPECT_EQ(shown(*display), "1,500");
    counter->ChangeScore(9000);
    frames(3);
    counter->Initarize(0);
    // A full duration passes, so a count that had survived Initarize would have reached 9000 by
    // now.
    play(AnimateNumberForSpriteNumbers::ANIME_DURATION);
    EXPECT_EQ(shown(*display), "0");
    EXPECT_FALSE(counter->TweenController.isActive());
}

TEST_F(AnimateNumber, ASecondCountGoesOnFromWhereTheFirstStood) {
    counter->Initarize(100);
    counter->ChangeScore(200);
    play(0.4f);
    const int reached = counter->Number();
    EXPECT_GT(reached, 100);
    EXPECT_LT(reached, 200);
    EXPECT_EQ(display->Score(), reached) << "every step is shown";
    EXPECT_EQ(shown(*display), std::to_string(reached));

    counter->ChangeScore(300);
    frames(1);
    EXPECT_GE(counter->Number(), reached) << "not from 100 again";
    EXPECT_LT(counter->Number(), reached + 20);
    // With the frame already run this makes 0.7 s of the second count; the 0.1 s played next
    // completes its 0.8 s.
    play(0.7f - AnimationFixture::kFrame);
    EXPECT_LT(counter->Number(), 300) << "0.8 s for the second count, not what was left of the first";
    play(0.1f);
    EXPECT_EQ(counter->Number(), 300);
    EXPECT_EQ(shown(*display), "300");
    EXPECT_FALSE(counter->TweenController.isActive());
    play(0.5f);
    EXPECT_EQ(shown(*display), "300") << "the first count is gone for good";
}

TEST_F(AnimateNumber, CountingToTheValueShownDoesNothing) {
    counter->Initarize(100);
    counter->ChangeScore(100);
    EXPECT_FALSE(counter->TweenController.isActive());

    counter->ChangeScore(500);
    play(0.2f);
    const int mid = display->Score();
    counter->ChangeScore(mid);  // even with a count towards 500 running
    EXPECT_TRUE(counter->TweenController.isActive());
    // 0.2 s and 0.6 s make the whole 0.8 s, so the count towards 500 was neither stopped nor
    // restarted by the call in between.
    play(0.6f);
    EXPECT_EQ(shown(*display), "500");
}
