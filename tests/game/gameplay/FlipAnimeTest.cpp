/*
 * Steps flip animators frame by frame and checks which sprite shows, when the end action runs and
 * what is left on screen afterwards. The `Flip` fixture holds one `SpriteFlipAnime` on a renderer
 * with an idle sprite; `run` advances the context and records `shown()` after each step. The last
 * test does the same for `ImageFlipAnime`, whose restart differs.
 */
#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/animation/ImageFlipAnime.h"
#include "game/animation/SpriteFlipAnime.h"
#include "game/animation/UpdateExecutor.h"

namespace {

// The width varies with `i`, so no two pictures share the same SVG text; the tests tell frames
// apart by comparing sprite pointers.
std::shared_ptr<engine::Sprite> frame(int i) {
    return engine::Sprite::fromSvg("<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(10 + i) +
                                   "' height='10' viewBox='0 0 10 10'><rect width='10' height='10'/></svg>");
}

/// A flip animator at 0.07 s a frame with engine frames of exactly 0.07 s, so every
/// engine frame is one frame change.
struct Flip : ::testing::Test {
    // Declared first, so it is built before the sprites and objects and destroyed after the other
    // members.
    engine::Context ctx;
    std::shared_ptr<engine::Sprite> idle = frame(99);
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    engine::SpriteRenderer* renderer;
    SpriteFlipAnime* anim;
    int ended = 0;
    Flip() {
        ctx.time().setFixedStep(0.07f);
        for (int i = 0; i < 5; ++i) frames.push_back(frame(i));
        auto* o = engine::GameObject::create("cat");
        renderer = o->addComponent<engine::SpriteRenderer>(idle);
        // A tint other than white, so that a test can tell whether playing overwrites the colour.
        renderer->color = engine::Color(1, 0.5f, 0.5f, 1);
        anim = o->addComponent<SpriteFlipAnime>(renderer);
    }
    /// The index of the frame the renderer shows, or -1 for the idle sprite.
    int shown() const {
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (renderer->sprite == frames[i]) return static_cast<int>(i);
        // -2 means a sprite that is neither in `frames` nor the idle one, so a wrong picture
        // cannot pass for idle.
        return renderer->sprite == idle ? -1 : -2;
    }
    // Samples after each step, so the sprite that `Play` shows at once is not in the list.
    std::vector<int> run(int n) {
        std::vector<int> seen;
        for (int i = 0; i < n; ++i) {
            ctx.frame(0);
            seen.push_back(shown());
        }
        return seen;
    }
};

}  // namespace

// Five frames take four changes: 1, 2, 3, then the idle sprite at 4 x 0.07 = 0.28 s, in the place
// where frame 4 would have come.
TEST_F(Flip, ASinglePassNeverShowsItsLastFrame) {
    anim->Play(frames, 0.07f, [this] { ++ended; });
    EXPECT_EQ(shown(), 0) << "frame 0 at once";
    EXPECT_EQ(run(5), (std::vector<int>{1, 2, 3, -1, -1}));
    EXPECT_EQ(ended, 1) << "completes at about 0.28 s";
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(renderer->color.g, 0.5f) << "keeps the renderer's own colour";
}

// Frame 0 shows before the first sample, so the 11 frames shown give ten samples and the eleventh
// is already idle.
TEST_F(Flip, LoopsShowEveryFrameButInTheLastPass) {
    frames.resize(4);
    anim->PlayLoop(frames, 0.07f, 3, [this] { ++ended; });
    auto seen = run(12);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0, 1, 2, -1, -1}));
    EXPECT_EQ(ended, 1) << "after 4 + 4 + 3 frames, at 11 intervals";
    anim->PlayLoop(frames, 0.07f, 0, nullptr);
    EXPECT_EQ(run(4), (std::vector<int>{1, 2, -1, -1})) << "count 0 is one pass";
}

TEST_F(Flip, StopContinueAndDeactivation) {
    anim->Play(frames, 0.07f, [this] { ++ended; });
    run(2);
    anim->Stop();
    EXPECT_EQ(shown(), -1);
    EXPECT_EQ(run(2), (std::vector<int>{-1, -1}));
    EXPECT_EQ(ended, 0) << "Stop never runs the end action";
    anim->Play();
    // Frame 2 was showing at `Stop`, so the next step brings 3, not 0.
    EXPECT_EQ(run(1), (std::vector<int>{3})) << "continues after the last frame shown";
    anim->gameObject()->setActive(false);
    anim->gameObject()->setActive(true);
    // Three steps are more than the pass had left, so a kept end action would have run by now.
    run(3);
    EXPECT_EQ(ended, 0) << "deactivation drops the end action";

    std::vector<std::shared_ptr<engine::Sprite>> one{frames[2]};
    anim->Play(one, 0.07f, [this] { ++ended; });
    EXPECT_EQ(ended, 1) << "a one-frame list completes inside Play";
    EXPECT_FALSE(anim->IsPlaying());
    // Frame 3 was left showing by the deactivation, and that is what comes back, not the idle
    // sprite or the list's own frame 2.
    EXPECT_EQ(shown(), 3) << "back to what showed when Play began";
    run(2);
    EXPECT_EQ(ended, 1);
}

TEST_F(Flip, FadeOutInTheLastTenthThenGone) {
    std::vector<float> alphas;
    ctx.time().setFixedStep(0.07f);
    std::vector<std::shared_ptr<engine::Sprite>> many;
    for (int i = 0; i < 20; ++i) many.push_back(frame(i));
    anim->PlayWithFadeOut(many, 0.07f, [this] { ++ended; });
    // Twenty frames finish on the 19th change, so the loop just reaches completion. `alphas[i]` is
    // taken after i + 1 changes: index 15 is 16 of 19, about 84 %, and index 17 is 18 of 19, about
    // 95 %.
    for (int i = 0; i < 19; ++i) {
        ctx.frame(0);
        alphas.push_back(renderer->color.a);
    }
    EXPECT_EQ(alphas[15], 1.0f) << "no fading in the first nine tenths";
    EXPECT_LT(alphas[17], 1.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_LE(renderer->color.a, 0.0f) << "invisible at completion, whatever it had reached";
}

TEST_F(Flip, AnImageRestartsFromItsFirstFrame) {
    auto* o = engine::GameObject::create("uiCat");
    auto* image = o->addComponent<engine::Image>(idle);
    auto* flip = o->addComponent<ImageFlipAnime>(image);
    flip->Play();
    EXPECT_FALSE(flip->IsPlaying()) << "nothing to restart without a frame list";
    flip->Play(frames, 0.07f);
    ctx.frame(0);
    ctx.frame(0);
    EXPECT_EQ(image->sprite, frames[2]);
    flip->Stop();
    EXPECT_EQ(image->sprite, idle);
    // The list from the earlier `Play` outlives `Stop`; only the position is lost.
    flip->Play();
    EXPECT_EQ(image->sprite, frames[0]) << "unlike a sprite renderer's animator, it starts again at frame 0";
    ctx.frame(0);
    EXPECT_EQ(image->sprite, frames[1]);
}
