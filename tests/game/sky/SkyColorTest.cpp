/*
 * Drives a SkyColor through chains of colour steps and checks what reaches the camera, a cloud and
 * a star. The fixture gives the night two steps of known length and a black start, so the expected
 * colours are plain lerps at a given second. The tests start a change, run frames of fixed length
 * and compare the shown colour, the step counter and IsChanging. They also cover a lost camera, a
 * change that replaces another, unusable settings and a sky set without a transition.
 */
#include "SkyFixture.h"
#include "game/sky/Cloud.h"
#include "game/sky/SkyColor.h"
#include "game/sky/SkyStar.h"

using namespace sky_test;

namespace {

const Color kStart = Color::hex(0x000000), kDusk = Color::hex(0x804020), kNight = Color::hex(0x102040);
const Color kCloud = Color::hex(0x406080, 0.5f);

/// A colour changer with one cloud and one star on its own camera, and a night of two
/// steps: dusk over 2 s, then night over 3 s (D = 5 s).
struct SkyColors : SkyFixture {
    engine::Camera* cam = makeCamera();
    SkyColor* color = engine::GameObject::create("Sky")->addComponent<SkyColor>();
    Cloud* cloud = makeCloud();
    SkyStar* star = makeStar();

    SkyColors() {
        SkySettingTable t = SkySettings::BuiltIn();
        // The other skies keep their built-in settings. The times used in the tests below follow
        // from these 2 s and 3 s.
        t[static_cast<int>(SkyType::Night)] = {{{kDusk, 2}, {kNight, 3}}, kCloud, 1};
        EXPECT_TRUE(color->UseSettings(t));
        color->Initarize({star}, {cloud}, cam, SkyType::Evening);
        // Initarize is given the evening, so the black start is written after it. Camera and
        // CurrentSkyColor get the same value, because the tests expect them to agree.
        cam->backgroundColor = kStart;
        color->CurrentSkyColor = kStart;
    }
    static engine::Camera* makeCamera() { return engine::GameObject::create("Camera")->addComponent<engine::Camera>(); }
    static Cloud* makeCloud() {
        auto* o = engine::GameObject::create("Cloud");
        auto* c = o->addComponent<Cloud>();
        c->Render = o->addComponent<engine::SpriteRenderer>();
        return c;
    }
    static SkyStar* makeStar() {
        auto* o = engine::GameObject::create("Star");
        auto* r = o->addComponent<engine::SpriteRenderer>();
        // Going from 0 to the night's 1, the opacity equals the elapsed share of D, so the table's
        // cloudShare serves the star as well.
        r->color.a = 0;
        auto* s = o->addComponent<SkyStar>();
        s->Renderer = r;
        return s;
    }
};

}  // namespace

TEST_F(SkyColors, AChangeRunsItsStepsInOrderWhileCloudsAndStarsMoveOverTheirSum) {
    ASSERT_TRUE(color->ChangeSky(SkyType::Night));
    // The sky's share counts within the running step, the cloud's over the whole 5 s. At 2.5 s the
    // dusk's 2 s are over and 0.5 s of the night's 3 s have run: sky 1/6, cloud 2.5 / 5 = 0.5.
    struct Point {
        float at;
        int counter;
        Color sky;
        float cloudShare;  ///< of the way from white to the night's cloud colour
    } table[] = {
        {1.0f, 0, Color::lerp(kStart, kDusk, 0.5f), 0.2f},
        {2.5f, 1, Color::lerp(kDusk, kNight, 1 / 6.0f), 0.5f},
        {4.0f, 1, Color::lerp(kDusk, kNight, 2 / 3.0f), 0.8f},
    };
    float now = 0;
    for (const Point& p : table) {
        seconds(p.at - now);
        now = p.at;
        EXPECT_EQ(color->ChangeSkyCounter, p.counter) << "at " << p.at << " s";
        EXPECT_TRUE(sameColor(cam->backgroundColor, p.sky, 0.02f)) << "at " << p.at << " s";
        EXPECT_TRUE(sameColor(color->CurrentSkyColor, cam->backgroundColor)) << "follows every step";
        EXPECT_TRUE(sameColor(cloud->Render->color, Color::lerp(Color::white(), kCloud, p.cloudShare), 0.02f))
            << "at " << p.at << " s";
        EXPECT_NEAR(star->Renderer->color.a, p.cloudShare, 0.02f) << "at " << p.at << " s";
    }
    // 4.0 + 1.1 = 5.1 s, just past D, so the end values must be reached and the counter is back at
    // 0.
    seconds(1.1f);
    EXPECT_EQ(color->ChangeSkyCounter, 0);
    EXPECT_FALSE(color->IsChanging());
    EXPECT_TRUE(sameColor(cam->backgroundColor, kNight));
    EXPECT_TRUE(sameColor(cloud->Render->color, kCloud));
    EXPECT_FLOAT_EQ(star->Renderer->color.a, 1);
}

TEST_F(SkyColors, ACameraHandedOverMidStepRestartsThatStepFromTheColourShown) {
    color->ChangeSky(SkyType::Night);
    seconds(3);  // one second into the night step
    const Color shown = color->CurrentSkyColor;
    cam->gameObject()->destroy();  // the scene goes
    seconds(1);
    EXPECT_EQ(color->ChangeSkyCounter, 1) << "the chain waits without the step completing";
    EXPECT_TRUE(color->IsChanging());
    EXPECT_TRUE(sameColor(color->CurrentSkyColor, shown)) << "nothing wrote to the gone camera";

    color->ChangeCamera(nullptr);
    EXPECT_TRUE(color->IsChanging()) << "no camera is ignored";
    engine::Camera* next = makeCamera();
    // White differs from the colour shown, so the check below fails if the new camera keeps its
    // own background.
    next->backgroundColor = Color::white();
    color->ChangeCamera(next);
    EXPECT_TRUE(sameColor(next->backgroundColor, shown)) << "the new camera starts from the colour shown";
    // Half of the restarted 3 s. Had the step kept its first second, 2.5 of 3 s would have run and
    // the colour would be further on.
    seconds(1.5f);
    EXPECT_TRUE(sameColor(next->backgroundColor, Color::lerp(shown, kNight, 0.5f), 0.02f)) << "the step's full 3 s";
    EXPECT_EQ(color->ChangeSkyCounter, 1);
    seconds(1.6f);
    EXPECT_FALSE(color->IsChanging());
    EXPECT_TRUE(sameColor(next->backgroundColor, kNight));
}

TEST_F(SkyColors, ANewChangeReplacesTheRunningChainFromItsFirstStep) {
    color->ChangeSky(SkyType::Night);
    seconds(2.5f);  // in the night's second step
    ASSERT_EQ(color->ChangeSkyCounter, 1);
    const Color shown = color->CurrentSkyColor;
    ASSERT_TRUE(color->ChangeSky(SkyType::Afternoom));
    EXPECT_EQ(color->ChangeSkyCounter, 0);
    const SkySetting& afternoon = color->SkySettings[static_cast<int>(SkyType::Afternoom)];
    const float d = afternoon.SkyColor[0].Duration;
    // The afternoon starts from the colour shown, not from the night's target. The star stood at
    // 2.5 / 5 = 0.5 when the change began, so half way down to 0 it is at 0.25.
    seconds(d / 2);
    EXPECT_TRUE(sameColor(cam->backgroundColor, Color::lerp(shown, afternoon.SkyColor[0].SkyColor, 0.5f), 0.02f));
    EXPECT_NEAR(star->Renderer->color.a, 0.5f * (1 - 0.5f), 0.03f) << "the stars turn back from half way over D";
    EXPECT_TRUE(color->IsChanging()) << "the night's last step, had it run on, would have ended by now";
    seconds(d / 2 + 0.1f);
    EXPECT_EQ(color->ChangeSkyCounter, 0) << "the night's chain never advanced the counter";
    EXPECT_FALSE(color->IsChanging());
    EXPECT_TRUE(sameColor(cam->backgroundColor, afternoon.SkyColor[0].SkyColor));
}

TEST_F(SkyColors, SkiesWithoutUsableStepsAreRefusedAndLeaveTheSkyAsItIs) {
    // Edits the table in use directly, past the check in UseSettings, so ChangeSky and
    // SetDefaultColor have to refuse the setting themselves.
    color->SkySettings[static_cast<int>(SkyType::Morning)].SkyColor.clear();
    color->SkySettings[static_cast<int>(SkyType::Afternoom)].SkyColor[0].Duration = -1;
    for (SkyType t : {SkyType::Morning, SkyType::Afternoom}) {
        EXPECT_FALSE(color->ChangeSky(t));
        EXPECT_FALSE(color->SetDefaultColor(t));
        EXPECT_EQ(color->CurrentSkyType, SkyType::Evening);
        EXPECT_FALSE(color->IsChanging());
        EXPECT_TRUE(sameColor(cam->backgroundColor, kStart));
    }
    EXPECT_FALSE(color->ChangeSky(static_cast<SkyType>(7))) << "a type out of range";
    EXPECT_TRUE(log.contains("Morning", engine::LogLevel::Error));

    SkySettingTable bad = SkySettings::BuiltIn();
    // One unusable sky refuses the whole table, and the night keeps the fixture's two steps.
    bad[static_cast<int>(SkyType::Night)].SkyColor.clear();
    EXPECT_FALSE(color->UseSettings(bad));
    EXPECT_EQ(color->SkySettings[static_cast<int>(SkyType::Night)].SkyColor.size(), 2u) << "the settings in use stay";
}

TEST_F(SkyColors, ASetSkyTakesTheLastStepAtOnceAndLeavesTheStars) {
    // Neither the fixture's 0 nor the night's 1, so a write to the star would show. The second of
    // frames below would also reveal a fade begun by the call.
    star->Renderer->color.a = 0.3f;
    ASSERT_TRUE(color->SetDefaultColor(SkyType::Night));
    EXPECT_TRUE(sameColor(cam->backgroundColor, kNight));
    EXPECT_TRUE(sameColor(color->CurrentSkyColor, kNight));
    EXPECT_TRUE(sameColor(cloud->Render->color, kCloud));
    seconds(1);
    EXPECT_FLOAT_EQ(star->Renderer->color.a, 0.3f);
}
