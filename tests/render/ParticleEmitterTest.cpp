/*
 * Runs a particle emitter through real frames of the headless fixture and checks its live count,
 * its state flags and the pixels it draws. The constructor sets a fixed step and a short,
 * motionless default particle; each test then overrides settings, advances time with run() or
 * frame(), and reads the result.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/ParticleEmitter.h"

using namespace render_test;

namespace {
struct Particles : RenderFixture {
    ParticleEmitter* emitter = nullptr;
    Particles() {
        ctx.time().setFixedStep(0.05f);
        emitter = GameObject::create("Rain")->addComponent<ParticleEmitter>();
        emitter->startLifetime = {0.5f, 0.5f};
        emitter->startSpeed = {0, 0};
    }
    // Adding 0.5 rounds to whole frames, so float error cannot drop one: run(0.3f) is 6 frames.
    // The 0.05 must match the fixed step set in the constructor.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) frame();
    }
};
}  // namespace

TEST_F(Particles, StopLetsTheLiveOnesFinish) {
    emitter->rateOverTime = 40;
    run(1);
    EXPECT_TRUE(emitter->isEmitting());
    EXPECT_GT(emitter->particleCount(), 10);
    emitter->stop();
    EXPECT_FALSE(emitter->isStopped()) << "particles still alive";
    run(0.3f);
    EXPECT_GT(emitter->particleCount(), 0);
    // Now 0.6 s after stop(), past the 0.5 s lifetime, so even the last particle emitted has died.
    run(0.3f);
    EXPECT_EQ(emitter->particleCount(), 0);
    EXPECT_TRUE(emitter->isStopped());
    emitter->play();
    run(0.2f);
    EXPECT_GT(emitter->particleCount(), 0);
    emitter->clear();
    EXPECT_EQ(emitter->particleCount(), 0);
}

TEST_F(Particles, RateCanChangeWhileRunning) {
    // Nothing dies during the test, so growth in the count is exactly what was emitted.
    emitter->startLifetime = {100, 100};
    emitter->rateOverTime = 10;
    run(1);
    const int slow = emitter->particleCount();
    EXPECT_NEAR(slow, 10, 1);
    emitter->rateOverTime = 100;
    run(1);
    EXPECT_NEAR(emitter->particleCount() - slow, 100, 1);
    emitter->rateOverTime = 0;
    run(1);
    EXPECT_NEAR(emitter->particleCount() - slow, 100, 1);
}

TEST_F(Particles, BurstsDurationAndTheCap) {
    emitter->startLifetime = {100, 100};
    emitter->rateOverTime = 0;
    emitter->looping = false;
    emitter->duration = 1;
    emitter->bursts = {{0, 15}, {0.5f, 15}};
    emitter->maxParticles = 25;
    emitter->stop();
    emitter->play();
    frame();
    EXPECT_EQ(emitter->particleCount(), 15);
    run(1);
    // The bursts ask for 15 + 15 = 30, and the cap keeps 25.
    EXPECT_EQ(emitter->particleCount(), 25) << "capped";
    EXPECT_FALSE(emitter->isEmitting()) << "one cycle without looping";
    emitter->clear();
    emitter->emit(3);
    EXPECT_EQ(emitter->particleCount(), 3);
}

TEST_F(Particles, FallAndFadeOnScreen) {
    emitter->startLifetime = {1, 1};
    emitter->rateOverTime = 0;
    emitter->gravity = {0, -4};
    emitter->startSize = {0.4f, 0.4f};
    emitter->startColor = kRed;
    emitter->endColor = kGreen;
    emitter->emit(1);
    frame();
    EXPECT_TRUE(near(at({0, 0}), kRed, 0.1f));
    run(0.5f);
    // Half a second under gravity 4: half a unit down (the sum of the fixed steps), half faded.
    EXPECT_TRUE(near(at({0, 0}), kBlack));
    // The particle is 0.4 across, so this point stays inside it even if its centre is a step away.
    const Color mid = at({0, -0.55f});
    EXPECT_NEAR(mid.r, 0.5f, 0.1f);
    EXPECT_NEAR(mid.g, 0.5f, 0.1f);
}
