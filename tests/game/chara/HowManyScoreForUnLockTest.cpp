/*
 * Checks the score display that tells how many points are still missing, and its switch to the
 * completed view. The fixture builds the display by hand from a number view and two texts, then
 * the tests drive it with Initarize, which sets the value at once, and ChangeScore, which animates
 * to it. Score, ViewScore and IsCompleted are compared with what the objects on screen show. Time
 * passes only through frames(), so animation lengths are measured as counts of frames.
 */
#include <climits>

#include "CharaFixture.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/animation/SpriteNumbers.h"
#include "game/animation/SpriteNumbersBuilder.h"
#include "game/chara/HowManyScoreForUnLock.h"

using namespace chara_test;

namespace {

struct Target : CharaFixture {
    engine::tween::TweenManager tweens{ctx};
    // Built in an initializer, after tweens because members are set up in the order they are
    // declared.
    HowManyScoreForUnLock* display = [] {
        auto* canvas = engine::GameObject::create("Canvas");
        canvas->addComponent<engine::Canvas>();
        auto* frame = engine::GameObject::create("TargetFrame", canvas);
        SpriteNumbers* numbers = SpriteNumbersBuilder::create(frame, 24);
        auto* title = engine::GameObject::create("TitleTxt", frame)->addComponent<engine::Text>();
        auto* complete = engine::GameObject::create("ComleteTxt", frame)->addComponent<engine::Text>();
        return frame->addComponent<HowManyScoreForUnLock>(numbers, title, complete);
    }();
    // One frame passes before a test body starts, so the first check of the count-down test reads
    // the display as it stands before Initarize.
    Target() { frames(1); }
    int shown() const { return display->Numbers->Score(); }
    bool completedView() const {
        return display->ComleteTxt->gameObject()->activeSelf() && !display->Numbers->gameObject()->activeSelf() &&
               !display->TitleTxt->gameObject()->activeSelf();
    }
};

}  // namespace

TEST_F(Target, TheRemainingScoreStaysWithinZeroAndTheTargetWithoutOverflow) {
    struct Case {
        std::int64_t current;
        int target;
        int remaining;
    };
    const Case cases[] = {
        {0, 3000, 3000},
        {2950, 3000, 50},
        {3000, 3000, 0},
        {-500, 3000, 3000},                                         // never above the target
        {std::int64_t{INT_MAX} + INT_MAX, 3000, 0},                 // both scores at the int32 limit
        {100, 0, 0},                                                // no target: done
        {100, -5, 0},                                               // a broken target never inverts the range
    };
    // One display serves all cases, so Initarize must also undo a completed state: {3000, 3000}
    // ends completed and the next case, -500, has to show 3000 again. That case clamps 3500 down
    // to 3000, and {100, -5} clamps -105 up to 0.
    for (const Case& c : cases) {
        display->Initarize(c.current, c.target);
        EXPECT_EQ(display->Score, c.remaining) << c.current << " of " << c.target;
        EXPECT_EQ(display->ViewScore, c.remaining);
        EXPECT_EQ(display->IsCompleted, c.remaining == 0);
        EXPECT_EQ(completedView(), c.remaining == 0);
        // At zero the number object is inactive, so its digits are compared only while something
        // remains.
        if (c.remaining > 0) EXPECT_EQ(shown(), c.remaining);
    }
}

TEST_F(Target, ItCountsDownOverSevenTenthsAndThenCompletesAndCallsBack) {
    EXPECT_FALSE(display->ComleteTxt->gameObject()->activeSelf()) << "hidden until completed";
    display->Initarize(0, 3000);
    EXPECT_EQ(shown(), 3000);
    display->ChangeScore(1400, 3000, nullptr);
    frames(14);  // half of 0.7 s
    // Half the time gives half the way: from 3000 towards 1600 that is 2300, with 30 points of
    // slack for the frame steps.
    EXPECT_NEAR(shown(), 2300, 30);
    frames(16);
    EXPECT_EQ(shown(), 1600);
    EXPECT_FALSE(display->IsCompleted);

    int called = 0, calledAt = -1;
    display->ChangeScore(3200, 3000, [&] { ++called; });
    // The state completes at once, while the number on screen still has 1600 points to count down.
    EXPECT_TRUE(display->IsCompleted);
    float grownTo = 0;
    int shownAt = -1;
    // Each event is recorded in the first frame it is seen. With 28 frames to 0.7 s, the completed
    // view is due near frame 40, its size is sampled 8 frames later, and the callback is due near
    // frame 56, well within the 100.
    for (int f = 1; f <= 100; ++f) {
        frames(1);
        if (shownAt < 0 && completedView()) shownAt = f;
        if (shownAt > 0 && f == shownAt + 8) grownTo = display->ComleteTxt->gameObject()->transform().localScale().x;
        if (called && calledAt < 0) calledAt = f;
    }
    EXPECT_EQ(display->ViewScore, 0);
    EXPECT_NEAR(shownAt * kFrame, 0.7f + 0.3f, 0.06f) << "the count-down, then 0.3 s";
    EXPECT_NEAR(grownTo, 1.2f, 0.05f) << "grown past its size after 0.2 s";
    EXPECT_NEAR(calledAt * kFrame, 0.7f + 0.3f + 0.4f, 0.08f);
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(display->ComleteTxt->gameObject()->transform().localScale().x, 1.0f);

    display->ChangeScore(5000, 3000, [&] { ++called; });
    // 80 frames are longer than the whole 1.4 s sequence above, so a second callback would have
    // come by now.
    frames(80);
    EXPECT_EQ(called, 1) << "a completed display stays completed";
}
