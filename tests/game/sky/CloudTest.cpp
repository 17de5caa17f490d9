/*
 * Checks one cloud together with the mover that sends it across the view again and again. When the
 * cloud reaches its end position it raises OnMoveEnd; the mover's handler answers by putting it
 * back on the left with a new height and speed, so the crossings go on without the test's help.
 * The second test leaves the mover's crossings aside and follows the colour and alpha changes,
 * where a new change replaces the running one.
 */
#include "SkyFixture.h"
#include "game/sky/Cloud.h"
#include "game/sky/SkyCloudMover.h"

using namespace sky_test;

namespace {

struct Clouds : SkyFixture {
    Cloud* cloud = makeCloud();
    SkyCloudMover* mover = engine::GameObject::create("Mover")->addComponent<SkyCloudMover>();

    Cloud* makeCloud() {
        auto* o = engine::GameObject::create("Cloud");
        // Kept inactive until the scale, the sprite and Render are set, so the cloud never becomes
        // active half built.
        o->setActive(false);
        o->transform().setLocalScale(0.5f);
        auto* r = o->addComponent<engine::SpriteRenderer>(ctx.resources().load<engine::Sprite>("Sky/Cloud1"));
        auto* c = o->addComponent<Cloud>();
        c->Render = r;
        o->setActive(true);
        return c;
    }
};

}  // namespace

TEST_F(Clouds, EveryCrossingDrawsASpeedAndAHeightAndStartsAndEndsOutOfView) {
    EXPECT_FLOAT_EQ(cloud->MySizeXHerf, 2.0f * 0.5f * 0.5f) << "a 2-unit picture at half scale";
    const engine::Vec3 topLeft{-1, 2, 0}, bottomRight{1, -2, 0};
    // With a half width of 0.5 and a view from -1 to 1, crossings end at x 1.5 and later ones
    // start at -1.5.
    cloud->transform().setLocalPosition({0.5f, 1, 0});
    mover->Initarize({cloud}, topLeft, bottomRight);
    EXPECT_EQ(cloud->OnMoveEnd.size(), 1u);
    EXPECT_FLOAT_EQ(cloud->transform().localPosition().x, 0.5f) << "the first crossing goes on from where it stands";
    std::vector<float> heights, speeds;
    int ends = 0;
    cloud->OnMoveEnd.add([&](Cloud*) { ++ends; });
    for (int crossing = 0; crossing < 4; ++crossing) {
        EXPECT_TRUE(cloud->IsPlaying);
        EXPECT_FLOAT_EQ(cloud->EndPosX, bottomRight.x + cloud->MySizeXHerf) << "ends fully past the right edge";
        EXPECT_GE(cloud->AnimeSpeed, Cloud::ANIM_SPEED_START);
        EXPECT_LE(cloud->AnimeSpeed, Cloud::ANIM_SPEED_END);
        const float speed = cloud->AnimeSpeed;  // the end handler draws the next one
        speeds.push_back(speed);
        const int before = ends;
        float x = cloud->transform().localPosition().x;
        while (ends == before) {
            frames(1);
            const float nx = cloud->transform().localPosition().x;
            // In the frame that ends a crossing the cloud is already back on the left, so its step
            // is not measured and `x` keeps the last position before the end. The check after the
            // loop adds one step to it to show that the end was within reach.
            if (ends == before) {
                EXPECT_NEAR(nx - x, speed * kStep, 1e-4f);
                x = nx;
            }
        }
        EXPECT_GE(x + speed * kStep, bottomRight.x + cloud->MySizeXHerf - 1e-3f) << "ran to the end";
        const engine::Vec3 p = cloud->transform().localPosition();
        EXPECT_FLOAT_EQ(p.x, topLeft.x - cloud->MySizeXHerf) << "starts again fully left of the view";
        EXPECT_GE(p.y, bottomRight.y);
        EXPECT_LE(p.y, topLeft.y);
        heights.push_back(p.y);
    }
    std::sort(heights.begin(), heights.end());
    // unique compares neighbours only, hence the sort before it.
    EXPECT_EQ(std::unique(heights.begin(), heights.end()), heights.end()) << "a new height every time";
    std::sort(speeds.begin(), speeds.end());
    EXPECT_EQ(std::unique(speeds.begin(), speeds.end()), speeds.end()) << "a new speed every time";
    // Starting again must not add a second handler, or one arrival would restart the cloud twice.
    mover->StartMove();
    EXPECT_EQ(cloud->OnMoveEnd.size(), 2u) << "the mover's handler once, beside this test's";
}

TEST_F(Clouds, ColourAndAlphaChangeLinearlyAndTheLatestWins) {
    const Color to = Color::hex(0x203040, 0.5f);
    cloud->ChangeColor(to, 2);
    seconds(1);
    EXPECT_TRUE(sameColor(cloud->Render->color, Color::lerp(Color::white(), to, 0.5f), 0.02f));
    cloud->ChangeAlpha(0, 1);
    // Taken before another frame runs, so it is the colour the alpha change starts from: alpha is
    // about 0.75 here, halfway from 1 to 0.5, and about 0.375 half a second later.
    const Color half = cloud->Render->color;
    seconds(0.5f);
    EXPECT_NEAR(cloud->Render->color.a, half.a / 2, 0.02f);
    EXPECT_NEAR(cloud->Render->color.r, half.r, 1e-4f) << "the colour change gave way";
    seconds(1);
    EXPECT_FLOAT_EQ(cloud->Render->color.a, 0);
}
