/*
 * Tests animations that step a renderer through named frames of a sprite atlas. One shared
 * animator starts them and hands back a controller for each, which holds the running flag, the
 * animation's own sprite copies and Stop; the context's frames then drive the steps. Running
 * animations read a common step speed, so starting one can change the pace of another. Copies are
 * given up one a frame after an animation ends. The fixture fixes the clock's step, which lets the
 * tests name the exact frame of a change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/animation/SpriteAtlasAnimator.h"

using Mirubo::SpriteAtlasAnimationAPI::SpriteAtlasAnimator;
using Names = SpriteAtlasAnimator::Names;

namespace {

/// An atlas of frames "f_10", "f_1", "f_2", ... "f_5" (in that order, so that a name found
/// by substring would pick the wrong one), frames of 1/64 s and steps of 1/16 s: binary
/// fractions, so every deadline falls exactly on a frame.
struct AtlasAnimation : ::testing::Test {
    static constexpr float kFrame = 1.0f / 64;
    static constexpr float kSpeed = 1.0f / 16;  // four frames a step

    engine::Context ctx;
    engine::LogCapture log;
    std::shared_ptr<engine::SpriteAtlas> atlas;
    engine::SpriteRenderer* render = engine::GameObject::create("Cat")->addComponent<engine::SpriteRenderer>();

    AtlasAnimation() {
        // With a fixed step set, the clock moves by kFrame each frame, so the helper below can
        // pass 0 as the frame's own time.
        ctx.time().setFixedStep(kFrame);
        auto sheet = engine::Sprite::fromSvg(
            "<svg xmlns='http://www.w3.org/2000/svg' width='70' height='10'><rect width='70' height='10'/></svg>");
        std::vector<engine::SpriteAtlas::Frame> table;
        const char* names[] = {"f_10", "f_1", "f_2", "f_3", "f_4", "f_5"};
        // Each frame is a 10 by 10 cell of the 70-wide sheet: f_3, at index 3, starts at x = 30.
        for (int i = 0; i < 6; ++i) table.push_back({names[i], {static_cast<float>(i * 10), 0, 10, 10}});
        atlas = std::make_shared<engine::SpriteAtlas>(sheet, table);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ctx.frame(0);
    }
    /// Frames of `steps` animation steps.
    void steps(int n) { frames(4 * n); }
    // The renderer shows a copy whose name ends in "(Clone)"; frameNameOf gives back the atlas
    // name, so "f_1(Clone)" reads as "f_1". A renderer without a sprite reads as "-".
    std::string shown() const { return render->sprite ? engine::SpriteAtlas::frameNameOf(render->sprite->name()) : "-"; }
    // The fixture makes no animator: the first call brings it into being. To ask whether there is
    // one, use existing() instead.
    SpriteAtlasAnimator* animator() { return SpriteAtlasAnimator::Intc(); }
};

}  // namespace

TEST_F(AtlasAnimation, FrameIShowsAtIStepsAndTheLastIsHeldAFullStep) {
    int completions = 0;
    auto c = animator()->Create(render, atlas, {"f_1", "f_2", "f_3"}, kSpeed, [&] { ++completions; });
    EXPECT_EQ(shown(), "f_1") << "the first frame shows before Create returns";
    // All six atlas frames are copied, not just the three that are played.
    ASSERT_EQ(c->sprites.size(), 6u);
    EXPECT_EQ(c->sprites[0]->name(), "f_10(Clone)") << "copies in the atlas's order";
    EXPECT_NE(c->sprites[1], atlas->frames()[1]) << "the animation's own copies";
    // At four frames a step, f_2 is due at frame 4 and f_3 at 8, and the end comes at 12. Frames
    // 3, 7 and 11 check that nothing changes one frame early.
    const struct {
        int frame;
        const char* shows;
        bool running;
    } timeline[] = {{3, "f_1", true}, {4, "f_2", true}, {7, "f_2", true}, {8, "f_3", true}, {11, "f_3", true}, {12, "f_3", false}};
    int at = 0;
    for (const auto& t : timeline) {
        // The timeline counts from the start of the animation, so only the difference from the
        // previous entry is run.
        frames(t.frame - at);
        at = t.frame;
        SCOPED_TRACE("frame " + std::to_string(t.frame));
        EXPECT_EQ(shown(), t.shows);
        EXPECT_EQ(c->IsAnime, t.running);
        EXPECT_EQ(completions, t.running ? 0 : 1);
    }
    steps(3);
    EXPECT_EQ(completions, 1) << "completion comes once";
}

TEST_F(AtlasAnimation, NothingToPlayCompletesAtOnceAndStopAfterwardsDoesNothing) {
    struct Case {
        const char* what;
        Names names;
        float speed;
        bool refused;
    };
    // One name or none is valid input that completes quietly; a speed that is zero, negative or
    // not finite is refused with a logged error. Either way the callback comes once and no sprite
    // is shown.
    const Case cases[] = {
        {"one name", {"f_1"}, kSpeed, false},
        {"no names", {}, kSpeed, false},
        {"a speed of 0", {"f_1", "f_2"}, 0, true},
        {"a negative speed", {"f_1", "f_2"}, -0.1f, true},
        {"a speed that is not a number", {"f_1", "f_2"}, std::nanf(""), true},
        {"an endless speed", {"f_1", "f_2"}, INFINITY, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        log.clear();
        render->sprite = nullptr;
        int completions = 0;
        // The callback has already run when this returns, so a callback for such input cannot
        // count on the controller being assigned.
        auto c = animator()->CreateAndFadeOut(render, atlas, k.names, k.speed, [&] { ++completions; });
        EXPECT_FALSE(c->IsAnime);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(shown(), "-") << "shows nothing";
        EXPECT_EQ(log.errors().empty(), !k.refused);
        // This holds for the first two cases too: even a valid speed is not taken over when there
        // is nothing to play.
        EXPECT_EQ(animator()->AnimeCurrentSpeed, 0) << "a refused speed is not shared with other animations";
        c->Stop();
        // Sixteen frames are more than six copies would need at one a frame.
        steps(4);
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(c->sprites.empty()) << "copies given up";
    }
}

TEST_F(AtlasAnimation, StopEndsWithoutTheCallbackAndASpeedChangeReachesRunningAnimations) {
    auto* other = engine::GameObject::create("Other")->addComponent<engine::SpriteRenderer>();
    int completions = 0;
    auto slow = animator()->Create(render, atlas, {"f_1", "f_2", "f_3", "f_4", "f_5"}, kSpeed, [&] { ++completions; });
    steps(1);
    EXPECT_EQ(shown(), "f_2");
    // A faster animation elsewhere: from its next step on, the first one steps at 2 frames.
    auto fast = animator()->CreateLoop(other, atlas, {"f_1", "f_2"}, kSpeed / 2);
    // The newest animation sets the speed that the others read at their next step. The step begun
    // at frame 4 still ends at frame 8 with f_3; then two frames a step bring f_4 at 10 and f_5 at
    // 12.
    EXPECT_EQ(animator()->AnimeCurrentSpeed, kSpeed / 2);
    steps(1);
    EXPECT_EQ(shown(), "f_3") << "the step already begun keeps its own deadline";
    frames(2);
    EXPECT_EQ(shown(), "f_4");
    frames(2);
    EXPECT_EQ(shown(), "f_5");
    slow->Stop();
    EXPECT_FALSE(slow->IsAnime);
    // Left running, the animation would have completed two frames after f_5 appeared, so eight
    // frames are enough to show that the callback is dropped.
    frames(8);
    EXPECT_EQ(completions, 0) << "a stopped animation does not call back";
    EXPECT_EQ(shown(), "f_5");
    EXPECT_TRUE(fast->IsAnime) << "the loop goes on";
    fast->Stop();
    EXPECT_FALSE(fast->IsAnime);
}

TEST_F(AtlasAnimation, NamesMatchWholeFrameNamesAndAnUnknownNameKeepsTheSprite) {
    auto c = animator()->Create(render, atlas, {"f_1", "f_", "f_10"}, kSpeed);
    EXPECT_EQ(shown(), "f_1") << "not f_10, though it comes first and contains the name";
    // An unknown name still takes up its step: f_1 stays for a second one, and f_10 comes at the
    // third place in the list.
    steps(1);
    EXPECT_EQ(shown(), "f_1") << "no frame is called f_";
    steps(1);
    EXPECT_EQ(shown(), "f_10");
}

TEST_F(AtlasAnimation, FadeOutOfTenNamesAtATenthOfASecond) {
    // The worked example: alpha 1 until 0.85 s, then 0.2 less every 0.03 s, gone at the
    // fifth step; the frames complete at 1.0 s. Frames of 1 ms here, so that no wait
    // runs over by much.
    ctx.time().setFixedStep(0.001f);
    Names ten;
    // Ten entries at 0.1 s make 1.0 s; two alternating frames will do, because here only the
    // length of the list and the alpha matter.
    for (int i = 0; i < 10; ++i) ten.push_back(i % 2 ? "f_1" : "f_2");
    bool completed = false;
    // Starts half transparent, so that the check below can tell whether creating the animation
    // sets the alpha to 1.
    render->color.a = 0.5f;
    auto c = animator()->CreateAndFadeOut(render, atlas, ten, 0.1f, [&] { completed = true; });
    EXPECT_FLOAT_EQ(render->color.a, 1) << "starts opaque";
    std::vector<std::pair<int, float>> changes;  // frame, alpha
    float last = 1;
    for (int f = 1; f <= 1100; ++f) {
        frames(1);
        // The assignment inside the call moves last on while recording it, so each new alpha is
        // listed once with the frame it appeared in.
        if (render->color.a != last) changes.emplace_back(f, last = render->color.a);
        // The completion is checked two frames either side of 1.0 s, because 0.001 and 0.1 are not
        // exact in binary and a deadline may slip by a frame.
        if (f == 998) {
            EXPECT_FALSE(completed);
        }
        if (f == 1002) {
            EXPECT_TRUE(completed) << "completion at 1.0 s";
        }
    }
    ASSERT_EQ(changes.size(), 5u) << "five steps down, then the fade ends";
    const int expectedFrame[] = {850, 880, 910, 940, 970};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(changes[i].first, expectedFrame[i], 2);
        // Step i leaves 0.8 - 0.2 x i: 0.8 near frame 850, 0.6 near 880 and about 0 near 970.
        EXPECT_NEAR(changes[i].second, 0.8f - 0.2f * static_cast<float>(i), 1e-4f);
    }
    EXPECT_LE(render->color.a, 0);
}

TEST_F(AtlasAnimation, ALoopEndsWhenItsRendererGoesAndCopiesGoOneAFrame) {
    auto loop = animator()->CreateLoop(render, atlas, {"f_1", "f_2"}, kSpeed);
    steps(5);
    EXPECT_EQ(shown(), "f_2") << "second pass, second frame";
    steps(1);
    EXPECT_EQ(shown(), "f_1") << "third pass begins on time";
    engine::destroy(render->gameObject());
    int frame = 0;
    // The bound of 8 turns a loop that never ends into a failed check instead of a test that
    // hangs.
    while (loop->IsAnime && frame < 8) {
        frames(1);
        ++frame;
    }
    EXPECT_EQ(frame, 4) << "the loop ends at its next step, when it finds its renderer gone";
    // Six copies, one given up a frame, the first at once.
    EXPECT_EQ(animator()->pendingCopies(), 5u);
    while (animator()->pendingCopies() > 0) {
        const std::size_t before = animator()->pendingCopies();
        frames(1);
        EXPECT_EQ(animator()->pendingCopies(), before - 1);
    }
    EXPECT_TRUE(loop->sprites.empty());
}

TEST_F(AtlasAnimation, RendererFormsShareTheAnimatorAndADestroyedAnimatorEndsEverything) {
    using namespace Mirubo::SpriteAtlasAnimationAPI;
    int completions = 0;
    auto once = AtlasAnime(render, atlas, {"f_1", "f_2", "f_3"}, kSpeed, [&] { ++completions; });
    auto* other = engine::GameObject::create("Other")->addComponent<engine::SpriteRenderer>();
    auto fade = AtlasAnimeAndFadeOut(other, atlas, {"f_1", "f_2", "f_3"}, kSpeed, [&] { ++completions; });
    auto loop = AtlasLoopAnime(other, atlas, {"f_1", "f_2"}, kSpeed);
    EXPECT_EQ(ctx.find("SpriteAtlasAnimator")->getComponents<SpriteAtlasAnimator>().size(), 1u);
    // A weak pointer watches one copy without keeping it alive, so the checks below see who still
    // owns it.
    std::weak_ptr<engine::Sprite> copy = loop->sprites[3];
    auto* first = animator();
    // A second animator destroys itself.
    engine::GameObject::create("SpriteAtlasAnimator")->addComponent<SpriteAtlasAnimator>();
    frames(1);
    EXPECT_EQ(SpriteAtlasAnimator::existing(), first);

    loop->Stop();  // its copies are being given up when the animator goes
    // Only a frame or so has passed since Stop, so copies are still waiting when the animator
    // goes; from here on nobody takes them out of the controller.
    engine::destroy(first->gameObject());
    frames(1);
    EXPECT_EQ(SpriteAtlasAnimator::existing(), nullptr);
    steps(4);
    EXPECT_EQ(completions, 0) << "tasks end without completions";
    // The flag is left as it was, because the animator that would have cleared it is gone. Code
    // that waits on IsAnime must allow for this.
    EXPECT_TRUE(once->IsAnime);
    once->Stop();
    EXPECT_TRUE(once->IsAnime) << "Stop does nothing once the animator is gone";
    EXPECT_FALSE(copy.expired()) << "a copy still held by its controller";
    loop.reset();
    EXPECT_TRUE(copy.expired()) << "and gone with the controller (ASan checks for leaks)";
}
