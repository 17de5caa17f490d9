/*
 * Plays the real slide animation on a panel and checks where it is and which callbacks ran after
 * set numbers of frames. The animation reports its ends through two named operations, which the
 * fixture ties to the panel's methods; the panel then runs the callback it holds.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Context.h"
#include "engine/tween/TweenManager.h"
#include "game/dialog/PopupMotion.h"
#include "game/dialog/SlideLeftPanel.h"

namespace {

/// A panel on the game's slide animation, counting how often each way starts.
struct Panel : ::testing::Test {
    // Declared first because members are built in order and destroyed in reverse: the objects
    // below need a living context.
    engine::Context ctx;
    engine::tween::TweenManager tweens{ctx};
    engine::GameObject* obj = engine::GameObject::create("Panel");
    engine::anim::Animator* animator = obj->addComponent<engine::anim::Animator>(PopupMotion::slideLeftPanel());
    SlideLeftPanel* panel = obj->addComponent<SlideLeftPanel>();
    std::vector<std::string> calls;

    Panel() {
        // Without these bindings the clip ends would not reach the panel and no callback would
        // run.
        animator->setOperation("AnimatorOpend", *panel, [this] { panel->AnimatorOpend(); });
        animator->setOperation("AnimatorClosed", *panel, [this] { panel->AnimatorClosed(); });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ctx.frame(0.025f);
    }
    std::function<void()> note(std::string s) {
        return [this, s] { calls.push_back(s); };
    }
};

}  // namespace

TEST_F(Panel, ClosingTwiceSlidesOutOnceAndKeepsTheLastCallback) {
    panel->Open(note("opened"));
    frames(20);
    EXPECT_EQ(calls, std::vector<std::string>{"opened"});
    EXPECT_NEAR(obj->transform().localPosition().x, 0, 1e-3f);

    panel->Close(note("first"));
    frames(4);
    // Taken mid-slide. One frame after the second close the panel must be further left; a
    // restarted slide would have jumped back towards 0.
    const float x = obj->transform().localPosition().x;
    panel->Close(note("second"));
    frames(1);
    EXPECT_LT(obj->transform().localPosition().x, x) << "the slide went on: the trigger did not start it again";
    frames(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"opened", "second"}));
    EXPECT_NEAR(obj->transform().localPosition().x, -PopupMotion::SLIDE_DISTANCE, 1e-3f);
    EXPECT_TRUE(animator->isInState("Gone"));
}

TEST_F(Panel, AnOpenAfterTheCloseIsIgnoredAndTheCloseStillReports) {
    panel->Open(note("opened"));
    // Three frames, 75 ms, leave the opening unfinished, so its callback must never run.
    frames(3);
    panel->Close(note("closed"));
    panel->Open(note("opened again"));
    frames(30);
    EXPECT_EQ(calls, std::vector<std::string>{"closed"}) << "the opening was cut short; the close reported once";
    EXPECT_TRUE(panel->IsClosed());
}
