/*
 * Checks cameras by drawing frames and reading pixels back, and by converting points between
 * screen and world. The fixture supplies the main camera and the display; tests add cameras or
 * change settings, call frame() and then compare. Viewports and screen points count y from the
 * bottom, while readPixel() counts rows from the top.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

using namespace render_test;

using Cameras = RenderFixture;

TEST_F(Cameras, ClearTheirViewportInDepthOrder) {
    camera->viewport = {0, 0, 0.5f, 1};
    camera->backgroundColor = kRed;
    auto* right = GameObject::create("Right")->addComponent<Camera>();
    right->viewport = {0.5f, 0, 0.5f, 1};
    right->backgroundColor = kGreen;
    auto* over = GameObject::create("Over")->addComponent<Camera>();
    over->depth = 1;
    // From 0.75 up with a height of 0.25 this is the top quarter of the frame, where readPixel()
    // finds it at row 10.
    over->viewport = {0, 0.75f, 1, 0.25f};
    over->backgroundColor = kBlue;
    frame();
    EXPECT_TRUE(near(display.readPixel(10, 600), kRed));
    EXPECT_TRUE(near(display.readPixel(360, 600), kGreen));
    EXPECT_TRUE(near(display.readPixel(10, 10), kBlue)) << "the deeper camera draws last, over the top quarter";
    // Now it draws before the others, so the left camera's red covers it.
    over->depth = -1;
    frame();
    EXPECT_TRUE(near(display.readPixel(10, 10), kRed));
}

TEST_F(Cameras, ANothingClearDrawsOverTheCameraBelow) {
    camera->backgroundColor = kBlue;
    auto* front = GameObject::create("Front")->addComponent<Camera>();
    front->depth = 1;
    front->size = camera->size;
    front->clearFlags = Camera::ClearFlags::Nothing;
    // Draws layer 3 alone, the layer given to the red square below.
    front->cullingMask = 1u << 3;
    auto* onTop = sprite("red_square", {1, 0});
    onTop->renderLayer = 3;
    frame();
    EXPECT_TRUE(near(at({0, 0}), kBlue)) << "the back camera's background stays";
    EXPECT_TRUE(near(at({1, 0}), kRed));
    // The front camera now looks straight at the square and draws it in the middle of the frame.
    // With layer 3 taken from the back camera, no red is left at the old place.
    front->transform().setPosition({1, 0, 0});
    camera->cullingMask = ~(1u << 3);
    frame();
    EXPECT_TRUE(near(at({1, 0}), kBlue)) << "the back camera skips layer 3";
    EXPECT_TRUE(near(display.readPixel(187, 333), kRed)) << "the front camera centres it";
}

TEST_F(Cameras, ScreenAndWorldRoundTrip) {
    struct Case {
        Vec3 position;
        float size;
        Rect viewport;
        Vec2 screen;
    } cases[] = {
        {{0, 0, -10}, 5, {0, 0, 1, 1}, {0, 0}},
        {{2.5f, -1, 0}, 3, {0, 0, 1, 1}, {300, 120}},
        {{0, 4, 0}, 1.5f, {0.25f, 0.5f, 0.5f, 0.5f}, {100, 600}},
    };
    for (const Case& c : cases) {
        camera->transform().setPosition(c.position);
        camera->size = c.size;
        camera->viewport = c.viewport;
        const Vec3 w = camera->screenToWorld(c.screen);
        const Vec3 back = camera->worldToScreen(w);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
        // The centre of the camera's pixel rectangle must map to the camera's own position, also
        // when the viewport covers only part of the frame.
        const Rect r = camera->pixelRect();
        const Vec3 centre = camera->screenToWorld({r.x + r.w / 2, r.y + r.h / 2});
        EXPECT_NEAR(centre.x, c.position.x, 1e-4f);
        EXPECT_NEAR(centre.y, c.position.y, 1e-4f);
        // A point `size` units above the centre lands on the top edge: with size 3 the viewport
        // shows 6 units from bottom to top.
        EXPECT_NEAR(camera->worldToScreen({c.position.x, c.position.y + c.size, 0}).y, r.y + r.h, 1e-2f)
            << "size is half the height shown";
    }
}

TEST_F(Cameras, MainIsTheTaggedOneElseTheFirst) {
    auto* second = GameObject::create("Second")->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    second->gameObject()->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), second);
    // An inactive camera is passed over even with the tag, so the choice falls back to the first.
    second->gameObject()->setActive(false);
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(Cameras, OneThatFillsTheFrameCoversTheBarsToo) {
    display.setBarColor(kWhite);
    camera->backgroundColor = kBlue;
    camera->fillsFrame = true;
    // Wider than the portrait area, which keeps its 375 x 667 in the middle and leaves bars at
    // both sides; columns 20 and 580 lie in them.
    display.resized(600, 667);
    frame();
    EXPECT_TRUE(near(display.readPixel(20, 300), kBlue)) << "the left bar";
    EXPECT_TRUE(near(display.readPixel(580, 300), kBlue)) << "the right bar";
    EXPECT_EQ(camera->pixelRect(), (Rect{0, 0, 600, 667}));
    // The camera's centre is at column 300 of 600, so the left edge lies 300 pixels to its left,
    // converted to world units.
    const Vec3 left = camera->screenToWorld({0, 333.5f});
    EXPECT_NEAR(left.x, -300.0f / camera->pixelsPerUnit(), 1e-3f) << "the world reaches into the bars";
}
