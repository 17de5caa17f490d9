/*
 * Checks the simulated rewarded video in three steps: how a variable's text becomes a mode, what a
 * shown video answers, and what happens when it is not loaded. Each test sets the mode on a fresh
 * component, asks for a video with a callback and looks at the optional reward that comes back. An
 * answer without a value means no reward. Time moves only through fixed frames, so the results do
 * not depend on the machine's speed.
 */
#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderResources.h"
#include "engine/resources/Resources.h"
#include "game/mediation/SimulatedRewardedVideo.h"

using Mirubo::Mediation::MiruboReward;
using Mirubo::Mediation::SimulatedRewardedVideo;
using Mode = SimulatedRewardedVideo::Mode;

// Runs each text through parseMode while a log capture is alive, so both the returned mode and the
// error that names the variable are checked.
TEST(SimulatedRewardedVideo, TheVariableSetsTheModeAndAnUnknownValueIsNamedAndReadAsReady) {
    struct Case {
        const char* value;
        Mode mode;
        bool error;
    };
    // Null is the unset variable and counts as Ready without an error, as does empty text.
    // Matching is exact: "Ready " differs from "ready" in its capital and trailing space, so it
    // logs an error.
    for (const Case& c : {Case{nullptr, Mode::Ready, false}, Case{"", Mode::Ready, false}, Case{"ready", Mode::Ready, false},
                          Case{"loading", Mode::Loading, false}, Case{"no-reward", Mode::NoReward, false},
                          Case{"Ready ", Mode::Ready, true}, Case{"{0}", Mode::Ready, true}}) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        engine::LogCapture log;
        EXPECT_EQ(SimulatedRewardedVideo::parseMode(c.value), c.mode);
        EXPECT_EQ(log.contains("CATNAP_REWARDED_VIDEO", engine::LogLevel::Error), c.error);
    }
}

TEST(SimulatedRewardedVideo, WatchedToTheEndItRewardsSkippedOrWithoutRewardItGivesNothing) {
    struct Case {
        const char* name;
        Mode mode;
        bool skip;
        bool rewarded;
    };
    for (const Case& c : {Case{"watched", Mode::Ready, false, true}, Case{"skipped", Mode::Ready, true, false},
                          Case{"no reward", Mode::NoReward, false, false}}) {
        SCOPED_TRACE(c.name);
        engine::Context ctx;
        ctx.resources().addRoot(ASSETS_DIR);
        engine::registerRenderResources(ctx.resources());
        // At 0.025 s a frame, the first 100 frames are 2.5 s and the next 120 are 3 s. An
        // unskipped video must therefore end after 2.5 s and within 5.5 s.
        ctx.time().setFixedStep(0.025f);
        auto* video = engine::GameObject::create(ctx, "Video")->addComponent<SimulatedRewardedVideo>();
        video->mode = c.mode;
        int answers = 0;
        std::optional<MiruboReward> got;
        video->ShowRewardBasedVideoAd([&](std::optional<MiruboReward> r) {
            // Answers are counted apart from the reward because an empty `got` alone could mean
            // either no answer yet or an answer without a reward.
            ++answers;
            got = r;
        });
        EXPECT_TRUE(video->isPlaying());
        EXPECT_TRUE(ctx.find("RewardedVideo")) << "the overlay is up";
        for (int i = 0; i < 100; ++i) ctx.frame(0);
        EXPECT_EQ(answers, 0) << "not before its end";
        // The skip comes 2.5 s in; the frames after it also show that the skipped video does not
        // answer a second time at its normal end.
        if (c.skip) video->Skip();
        for (int i = 0; i < 120; ++i) ctx.frame(0);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(got.has_value(), c.rewarded);
        EXPECT_FALSE(video->isPlaying());
    }
}

TEST(SimulatedRewardedVideo, NotReadyItIsNotLoadedAndAnAskAnswersNothingAtOnce) {
    engine::Context ctx;
    auto* video = engine::GameObject::create(ctx, "Video")->addComponent<SimulatedRewardedVideo>();
    video->mode = Mode::Loading;
    EXPECT_FALSE(video->IsLoaded());
    bool answered = false;
    // `answered` turns true only for an empty reward, and no frame runs before the check, so the
    // callback has to be called inside the ask itself.
    video->ShowRewardBasedVideoAd([&](std::optional<MiruboReward> r) { answered = !r; });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(video->isPlaying());
}
