/*
 * Checks when it should rain and how a shower runs. The rule is a pure function and is tested from
 * a table; the rest starts and ends a real controller and compares three things that must move
 * together: its current rate, the emitter's rate and the loop held by a recording sound object.
 * Time moves only through the fixture's frames and seconds.
 */
#include "SkyFixture.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/storage/Settings.h"
#include "game/sky/RainController.h"
#include "game/audio/RecordingGameSound.h"

using namespace sky_test;

namespace {

struct Rain : SkyFixture {
    // Members are built in this order: the sound object exists before the rain, and makeRain needs
    // `root`.
    RecordingGameSound* sound = engine::GameObject::create("GameSound")->addComponent<RecordingGameSound>();
    engine::GameObject* root = engine::GameObject::create("Rain");
    RainController* rain = makeRain();

    RainController* makeRain() {
        // The emitter has to be complete before the object goes active, because the controller
        // takes the rate it finds, 80, as the full one and then sets the emitter to 0.
        root->setActive(false);
        auto* e = root->addComponent<engine::ParticleEmitter>();
        e->playOnAwake = false;
        e->rateOverTime = 80;
        auto* r = root->addComponent<RainController>();
        root->setActive(true);
        return r;
    }
    engine::ParticleEmitter& emitter() const { return *rain->rain; }
};

}  // namespace

TEST(RainRule, ATitleEnteredAfterAMultipleOfFiveGamesWhileDry) {
    struct Case {
        int games;
        // Zero and negative counts stay dry although both 0 and -5 divide by five, and a shower
        // already falling is not started again.
        bool title, raining, rains;
    } cases[] = {
        {0, true, false, false}, {4, true, false, false}, {5, true, false, true},  {6, true, false, false},
        {10, true, false, true}, {5, false, false, false}, {10, false, false, false}, {5, true, true, false},
        {10, true, true, false}, {-5, true, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RainController::ShouldRain(c.games, c.title, c.raining, 5), c.rains)
            << c.games << " games, " << (c.title ? "title" : "cats") << (c.raining ? ", raining" : "");
}

TEST_F(Rain, TheShowerFadesInAndOutOverTenSecondsWithItsLoop) {
    EXPECT_FLOAT_EQ(rain->DefaultRateOverTime, 80) << "read from the emitter as set up";
    EXPECT_FLOAT_EQ(emitter().rateOverTime, 0);
    rain->StartRain();
    EXPECT_TRUE(rain->IsPlayng());
    EXPECT_TRUE(emitter().isEmitting());
    EXPECT_EQ(sound->loops(), std::vector<std::string>{"hearing_rain4"});
    frames(1);
    rain->StartRain();
    EXPECT_EQ(sound->lastSE().size(), 1u) << "a second start while raining does nothing";

    // In-cubic: t³ of the way; the frame above counts.
    struct Point {
        // `at` is the time since the point before, not since the start. The first is one step
        // short because a frame has already run: 5 s in all gives 80 × 0.5³ = 10. The fade-out
        // passes 80 × 0.875 = 70 on its way to 0.
        float at, rate;
    } fadeIn[] = {{5 - kStep, 80 * 0.125f}, {5, 80}}, fadeOut[] = {{5, 80 * (1 - 0.125f)}, {5, 0}};
    for (const Point& p : fadeIn) {
        seconds(p.at);
        EXPECT_NEAR(rain->CurrentRateOverTime, p.rate, 0.3f);
        EXPECT_FLOAT_EQ(emitter().rateOverTime, rain->CurrentRateOverTime);
    }
    seconds(3);
    rain->EndRain();
    for (const Point& p : fadeOut) {
        seconds(p.at);
        EXPECT_NEAR(rain->CurrentRateOverTime, p.rate, 0.3f);
        EXPECT_FLOAT_EQ(emitter().rateOverTime, rain->CurrentRateOverTime);
    }
    // One more frame lets the finished fade-out stop the emitter and the loop.
    frames(1);
    EXPECT_FALSE(rain->IsPlayng());
    EXPECT_FALSE(emitter().isEmitting());
    EXPECT_TRUE(sound->loops().empty()) << "the loop stopped with the drops";
    rain->EndRain();
    EXPECT_EQ(sound->lastSE().size(), 1u) << "ending a dry sky does nothing";
}

TEST_F(Rain, EndingDuringTheFadeInTurnsBackFromTheRateReached) {
    rain->StartRain();
    seconds(5);
    const float reached = rain->CurrentRateOverTime;
    ASSERT_GT(reached, 0);
    rain->EndRain();
    seconds(5);
    // From about 10 the rate should be near 8.75 after half the fade-out; a fade-in still running
    // would have pushed it up instead.
    EXPECT_NEAR(rain->CurrentRateOverTime, reached * (1 - 0.125f), 0.1f) << "the fade-in was killed";
    // The extra 0.1 s carries it just past the ten seconds.
    seconds(5.1f);
    EXPECT_FALSE(rain->IsPlayng());
}

TEST_F(Rain, WithEffectsOffTheRainFallsInSilence) {
    sound->SEActive(false);
    rain->StartRain();
    seconds(10);
    EXPECT_FLOAT_EQ(rain->CurrentRateOverTime, 80);
    EXPECT_GT(emitter().particleCount(), 0);
    EXPECT_TRUE(sound->loops().empty());
    // The request is recorded even with effects off, while `loops` holds only what plays, so the
    // two together tell silence from a forgotten call.
    EXPECT_EQ(sound->lastSE(), std::deque<std::string>{"hearing_rain4"}) << "asked for, not heard";
}
