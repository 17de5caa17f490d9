/*
 * Checks the easing curves first as plain functions of time, then through tweens that run on them.
 * Casting each index below kEaseCount to an Ease lets both loops reach a new curve without a
 * change here, so long as the enum's values run from zero without gaps. Failure messages carry the
 * curve's name, since an index says little.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TweenFixture.h"
#include "engine/tween/Ease.h"

using namespace engine;
using namespace engine::tween;
using tweentest::TweenFixture;

namespace {
Ease at(int i) { return static_cast<Ease>(i); }
}  // namespace

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndIsFoundByName) {
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = at(i);
        EXPECT_EQ(ease(e, 0.0f), 0.0f) << easeName(e);
        EXPECT_EQ(ease(e, 1.0f), 1.0f) << easeName(e);
        // Times outside 0 to 1 give exactly the value of the nearer end.
        EXPECT_EQ(ease(e, -0.5f), 0.0f) << easeName(e);
        EXPECT_EQ(ease(e, 1.5f), 1.0f) << easeName(e);
        EXPECT_EQ(easeFromName(easeName(e)), e);
    }
    EXPECT_EQ(easeFromName("OutQuint"), Ease::OutQuint);
    EXPECT_FALSE(easeFromName("outquint").has_value());
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(Ease, CurvesHaveTheirShapes) {
    struct Case { Ease e; float t; float v; };
    // InOutQuad is 2t² in its first half, so 0.25 gives 0.125, and 1 - 2(1 - t)² in its second, so
    // 0.75 gives 0.875.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},  {Ease::OutQuint, 0.5f, 0.96875f}, {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InSine, 0.5f, 0.29289f},  {Ease::OutExpo, 0.5f, 0.96875f},
    };
    for (auto& c : cases) EXPECT_NEAR(ease(c.e, c.t), c.v, 1e-4f) << easeName(c.e) << " at " << c.t;

    float lo = 1, hi = 0;
    auto range = [&](Ease e) {
        lo = 1;
        hi = 0;
        // The ends are left out, so a peak above 1 or a dip below 0 comes from the middle of the
        // curve.
        for (int k = 1; k < 100; ++k) {
            lo = std::min(lo, ease(e, k / 100.0f));
            hi = std::max(hi, ease(e, k / 100.0f));
        }
    };
    range(Ease::OutBack);
    EXPECT_GT(hi, 1.05f) << "out-back overshoots";
    range(Ease::InBack);
    EXPECT_LT(lo, -0.05f) << "in-back pulls back first";
    range(Ease::OutElastic);
    EXPECT_GT(hi, 1.0f);
    range(Ease::OutBounce);
    EXPECT_LE(hi, 1.0f) << "bouncing never passes the end";
}

using EaseTweens = TweenFixture;

TEST_F(EaseTweens, ATweenOnAnyCurveShowsItsStartFirstAndLandsExactlyOnItsEnd) {
    for (int i = 0; i < kEaseCount; ++i) {
        x = 0.1f;
        // No frames run in this test: advance() alone moves the tween, and advance(0) shows its
        // start without spending time.
        auto h = tweenX(0.7f, 0.3f).setEase(at(i)).setManualUpdate();
        h.advance(0);
        EXPECT_EQ(x, 0.1f) << easeName(at(i));
        h.advance(0.1f);
        h.advance(0.1f);
        h.advance(0.1f);
        EXPECT_EQ(x, 0.7f) << easeName(at(i));
        EXPECT_FALSE(h.isActive());
    }
}
