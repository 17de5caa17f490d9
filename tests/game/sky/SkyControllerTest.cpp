/*
 * Runs the whole sky inside scenes: the day cycle, the handover between scenes, the view's edges
 * and the rain. Loading a scene places a sky; the first one stays as SkyController::Intc(), and
 * later copies pass it their camera and go. The tests therefore hold one controller pointer across
 * scene loads and read the camera afresh through camera(). Time moves only by running frames, and
 * a scene asked for with load() is checked after at least one of them.
 */
#include "SkyFixture.h"
#include "engine/render/Display.h"
#include "game/sky/Cloud.h"
#include "game/sky/RainController.h"
#include "game/sky/SkyCloudMover.h"
#include "game/sky/SkyColor.h"

using namespace sky_test;

namespace {

using Skies = SkyFixture;

// The colour a sky rests at once its change is over.
Color lastStep(const SkyController& sky, SkyType t) {
    return sky.SkyColor->SkySettings[static_cast<int>(t)].SkyColor.back().SkyColor;
}

}  // namespace

TEST_F(Skies, TheCycleOpensAsEveningTurnsToNightAfterASecondThenEveryTwoMinutes) {
    ctx.scenes().loadImmediately(0);
    SkyController* sky = SkyController::Intc();
    ASSERT_NE(sky, nullptr);
    frames(1);
    EXPECT_TRUE(sameColor(camera()->backgroundColor, lastStep(*sky, SkyType::Evening))) << "evening at once";
    // The first change comes at 1 s and the others 120 s apart: 121, 241, 361, 481 and 601 s. The
    // stops lie close to these moments, so 120.9 s still shows the settled night and 121.1 s the
    // morning just begun.
    struct Stop {
        float at;
        SkyType type;
        bool begun;  ///< a change into `type` has just begun
    } table[] = {{0.5f, SkyType::Evening, false},    {1.1f, SkyType::Night, true},
                 {120.9f, SkyType::Night, false},    {121.1f, SkyType::Morning, true},
                 {241.1f, SkyType::Afternoom, true}, {361.1f, SkyType::Evening, true},
                 {481.1f, SkyType::Night, true},     {601.1f, SkyType::Morning, true}};
    // One frame has already run, so the clock starts at one step and the first stop needs 0.45 s
    // more.
    float now = kStep;
    for (const Stop& s : table) {
        seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(sky->SkyColor->CurrentSkyType, s.type) << "at " << s.at << " s";
        EXPECT_EQ(sky->SkyColor->IsChanging(), s.begun) << "at " << s.at << " s";
        // The camera rests on the type's final colour exactly when no change has just begun; at
        // 121.1 s it is still near the night's colour.
        EXPECT_EQ(sameColor(camera()->backgroundColor, lastStep(*sky, s.type)), !s.begun) << "at " << s.at << " s";
    }
    seconds(119);
    EXPECT_TRUE(sameColor(camera()->backgroundColor, lastStep(*sky, SkyType::Morning))) << "morning reached";
}

TEST_F(Skies, TheFirstSkyTakesChargeAndLaterOnesHandTheirCameraOverAndGo) {
    ctx.scenes().loadImmediately(0);
    SkyController* sky = SkyController::Intc();
    ASSERT_NE(sky, nullptr);
    frames(2);
    const auto clouds = sky->Clouds;
    for (int scene : {1, 0, 1}) {
        ctx.scenes().load(scene);
        frames(2);
        EXPECT_EQ(SkyController::Intc(), sky) << "the same sky across scene " << scene;
        int skies = 0;
        for (auto* root : ctx.roots()) skies += root->getComponent<SkyController>() ? 1 : 0;
        EXPECT_EQ(skies, 1) << "the placed copy destroyed itself";
        ASSERT_NE(camera(), nullptr);
        EXPECT_EQ(sky->SkyColor->TargetCamera.get(), camera()) << "colours the new scene's camera";
        EXPECT_TRUE(camera()->fillsFrame);
        EXPECT_EQ(camera()->cullingMask, 1u << SkyController::SKY_LAYER);
        EXPECT_EQ(ctx.scenes().activeSceneChanged.size(), 1u) << "one scene handler, however many scenes";
        // A higher count would mean that a scene change subscribed again, so one crossing would be
        // handled more than once.
        for (Cloud* c : clouds) EXPECT_EQ(c->OnMoveEnd.size(), 1u);
    }
    EXPECT_EQ(sky->Clouds, clouds);
}

TEST_F(Skies, AChangeAcrossAScenePicksUpOnTheNewCameraWithoutAJump) {
    ctx.scenes().loadImmediately(0);
    SkyController* sky = SkyController::Intc();
    // The cycle's first change begins at 1 s, so about 2 s of it have run here.
    seconds(3);  // the night's first step
    ASSERT_TRUE(sky->SkyColor->IsChanging());
    ctx.scenes().load(1);
    frames(1);
    const Color first = camera()->backgroundColor;
    EXPECT_TRUE(sameColor(first, sky->SkyColor->CurrentSkyColor));
    Color previous = first;
    // 40 frames are 2 s of game time, and no channel may move by more than 0.03 within one frame.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        const Color now = camera()->backgroundColor;
        EXPECT_TRUE(sameColor(now, previous, 0.03f)) << "frame " << i << " after the change";
        previous = now;
    }
    EXPECT_FALSE(sameColor(previous, first)) << "and it keeps moving";
    seconds(20);
    EXPECT_FALSE(sky->SkyColor->IsChanging());
    EXPECT_TRUE(sameColor(camera()->backgroundColor, lastStep(*sky, SkyType::Night)));
}

TEST_F(Skies, TheViewsCornersFollowAResizeAndCloudsStillEnterAndLeaveHidden) {
    engine::DisplayOptions o;
    o.headless = true;
    o.width = 750;
    o.height = 1334;
    engine::Display display(o);
    display.attach(ctx);
    ctx.scenes().loadImmediately(0);
    SkyController* sky = SkyController::Intc();
    frames(2);
    // The view is 10 world units high at 1334 pixels, so y runs from 5 to -5 and the left edge is
    // -5 * 750 / 1334, about -2.81.
    EXPECT_NEAR(sky->WorldTopLeft().x, -5 * 750.0f / 1334, 1e-3f);
    EXPECT_NEAR(sky->WorldTopLeft().y, 5, 1e-3f);
    EXPECT_NEAR(sky->WorldBottomRight().y, -5, 1e-3f);

    display.resized(1500, 1334);  // bars at the sides
    frames(1);
    EXPECT_NEAR(sky->WorldBottomRight().x, 5 * 1500.0f / 1334, 1e-3f) << "the sky reaches into the bars";
    EXPECT_NEAR(sky->CloudMover->WorldBottomRight.x, sky->WorldBottomRight().x, 1e-5f);
    for (Cloud* c : sky->Clouds) {
        EXPECT_NEAR(c->EndPosX, sky->WorldBottomRight().x + c->MySizeXHerf, 1e-4f) << "leaves past the new edge";
        EXPECT_EQ(c->OnMoveEnd.size(), 1u);
    }
    // At 133.4 pixels per unit, 1600 pixels show about 12 units, so the top edge moves from 5 to
    // about 6.
    display.resized(750, 1600);  // bars above and below: the same world scale, a taller view
    frames(1);
    EXPECT_NEAR(sky->WorldTopLeft().y, 5 * 1600.0f / 1334, 1e-2f);
    EXPECT_NEAR(camera()->pixelsPerUnit(), 1334 / 10.0f, 1e-2f) << "sky and scene share a scale";
    Cloud* c = sky->Clouds.front();
    // Just short of the end, so the next frame carries the cloud past it and into a new crossing.
    c->transform().setLocalPosition({c->EndPosX - 0.001f, 0, 0});
    frames(1);
    EXPECT_NEAR(c->transform().localPosition().x, sky->WorldTopLeft().x - c->MySizeXHerf, 1e-4f)
        << "the next crossing starts hidden at the new left edge";
    // The display is a local and ends before the fixture's context, so it is detached first.
    display.detach(ctx);
}

TEST_F(Skies, EnteringTheTitleAfterEveryFifthGameStartsAShowerThatEndsAfterTwoMinutes) {
    games = 5;
    ctx.scenes().loadImmediately(1);
    SkyController* sky = SkyController::Intc();
    sky->TotalGameCount = [this] { return games; };
    frames(1);
    RainController* rain = sky->RainController;
    EXPECT_FALSE(rain->IsPlayng()) << "not on another screen";
    ctx.scenes().load(0);
    frames(1);
    EXPECT_TRUE(rain->IsPlayng());
    seconds(60);
    ctx.scenes().load(1);
    frames(1);
    ctx.scenes().load(0);  // again during the shower: nothing changes
    seconds(60);
    // The shower is slightly over 120 s old and fading, so its rate is still above 0. Had the
    // second visit to the title restarted it, it would be only 60 s old and still playing after
    // the next 10.2 s.
    EXPECT_TRUE(rain->IsPlayng());
    EXPECT_GT(rain->CurrentRateOverTime, 0);
    seconds(10.2f);
    EXPECT_FALSE(rain->IsPlayng()) << "120 s and the 10 s fade-out";
    EXPECT_FLOAT_EQ(rain->CurrentRateOverTime, 0);
    ctx.scenes().load(1);
    frames(1);
    ctx.scenes().load(0);
    frames(1);
    EXPECT_TRUE(rain->IsPlayng()) << "still five games and the shower is over: another one";
}
