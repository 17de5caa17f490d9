#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "engine/render/ImageCodec.h"

using namespace render_test;
namespace fs = std::filesystem;

TEST(ScreenGeometryFit, ThePortraitAreaFitsAnyFrameWithBars) {
    struct Case {
        int w, h;
        Rect area;
    } cases[] = {
        {750, 1334, {0, 0, 750, 1334}},
        {375, 667, {0, 0, 375, 667}},
        {1334, 750, {456, 0, 422, 750}},   // landscape window: bars left and right
        {750, 1600, {0, 133, 750, 1334}},  // taller phone: bars above and below
    };
    for (const Case& c : cases) {
        const ScreenGeometry g = ScreenGeometry::fit(c.w, c.h);
        EXPECT_EQ(g.gameArea, c.area) << c.w << "x" << c.h;
        const Vec2 topLeft = g.layoutToScreen({0, 0}), bottomRight = g.layoutToScreen({375, 667});
        EXPECT_EQ(topLeft, (Vec2{c.area.x, c.area.y + c.area.h})) << "layout y runs down from the top";
        EXPECT_EQ(bottomRight, (Vec2{c.area.x + c.area.w, c.area.y}));
        const Vec2 back = g.screenToLayout(g.layoutToScreen({100, 200}));
        EXPECT_NEAR(back.x, 100, 1e-3f);
        EXPECT_NEAR(back.y, 200, 1e-3f);
    }
}

using DisplayFrames = RenderFixture;

TEST_F(DisplayFrames, PixelsAndScreenshotsReadRowsFromTheTop) {
    camera->viewport = {0, 0.5f, 1, 0.5f};
    camera->backgroundColor = kRed;
    EXPECT_THROW(display.saveScreenshot(fs::temp_directory_path() / "never.png"), std::runtime_error) << "nothing drawn yet";
    frame();
    EXPECT_TRUE(near(display.readPixel(10, 10), kRed)) << "the upper half of the game area";
    EXPECT_TRUE(near(display.readPixel(10, 656), kBlack));
    EXPECT_EQ(display.readPixel(-1, 0), Color::clear());

    const fs::path file = fs::temp_directory_path() / ("catnap-shot-" + std::to_string(::getpid()) + ".png");
    display.saveScreenshot(file);
    const PixelImage shot = image_codec::decodeFile(file);
    fs::remove(file);
    ASSERT_EQ(shot.width, 375);
    ASSERT_EQ(shot.height, 667);
    EXPECT_EQ(shot.argb[10 * 375 + 10], 0xFFFF0000u);
    EXPECT_EQ(shot.argb[656 * 375 + 10], 0xFF000000u);
}

TEST_F(DisplayFrames, AResizedFrameKeepsTheGameAreaBetweenBars) {
    display.setBarColor(kWhite);
    camera->backgroundColor = kBlue;
    display.resized(600, 667);
    frame();
    EXPECT_EQ(display.pixelWidth(), 600);
    EXPECT_EQ(display.gameArea(), (Rect{112, 0, 375, 667}));
    EXPECT_TRUE(near(display.readPixel(50, 300), kWhite));
    EXPECT_TRUE(near(display.readPixel(300, 300), kBlue));
    EXPECT_TRUE(near(display.readPixel(550, 300), kWhite));
    const Vec3 origin = camera->worldToScreen({0, 0, 0});
    EXPECT_NEAR(origin.x, 112 + 375 / 2.0f, 1e-3f) << "the world centres in the area";
    EXPECT_FALSE(display.fullscreen());
    display.setFullscreen(true);
    EXPECT_TRUE(display.fullscreen());
}
