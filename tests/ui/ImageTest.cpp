/*
 * Checks how an Image draws its sprite: sliced or stretched, half transparent, kept in proportion,
 * and under a changing scale. The tests build boxes on the fixture's canvas, run a frame and read
 * single pixels back, so a changed property shows only after the next frame(). The last one also
 * counts rasterizations, to tell a reused picture from a new one.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace ui_test;

using Images = UiFixture;

TEST_F(Images, NineSliceKeepsTheBorderWhenStretched) {
    // frame.svg: 40 x 40, dark with a 10-unit border around a light centre.
    const Color dark = Color::hex(0x202020), light = Color::hex(0xE0E0E0);
    Image* img = box("Panel", {50, 100, 200, 100});
    img->sprite = ctx.resources().load<Sprite>("frame");
    struct Case {
        bool sliced;
        Vec2 point;
        Color expected;
    } cases[] = {
        {true, {55, 150}, dark},   {true, {65, 150}, light},  {true, {245, 150}, dark},
        {true, {150, 195}, dark},  {true, {150, 185}, light}, {true, {52, 102}, dark},
        {false, {65, 150}, dark},  // plain stretching widens the border to 50 units
        {false, {105, 150}, light},
    };
    // The box spans x 50 to 250. Sliced, its left border ends at x 60, so 65 is light; stretched,
    // 40 units become 200 and the border ends at x 100, so 65 is dark and 105 light.
    for (const Case& c : cases) {
        img->sliced = c.sliced;
        frame();
        EXPECT_TRUE(isNear(at(c.point), c.expected, 0.06f)) << (c.sliced ? "sliced" : "stretched") << " at " << c.point.x
                                                           << ", " << c.point.y;
    }
    img->sliced = true;
    // The pivot is the bottom left corner, so the box grows from (50, 100) and its border now
    // reaches x 70. With an unscaled border x 65 would be light.
    img->transform().setLocalScale(2);
    frame();
    EXPECT_TRUE(isNear(at({50 + 15, 150}), dark, 0.06f)) << "the border scales with the object";
}

TEST_F(Images, ColourAlphaAndPreserveAspect) {
    box("Back", {0, 0, 375, 667}, kBlue);
    Image* plain = box("Plain", {20, 20, 60, 60}, {1, 0, 0, 0.5f});
    Image* fitted = box("Fitted", {100, 100, 200, 100});
    fitted->sprite = ctx.resources().load<Sprite>("frame");
    // The square takes the full height of 100 and sits centred in the 200 wide box, so it covers x
    // 150 to 250.
    fitted->preserveAspect = true;
    frame();
    EXPECT_TRUE(isNear(at({50, 50}), {0.5f, 0, 0.5f})) << "half red over blue";
    EXPECT_TRUE(isNear(at({10, 10}), kBlue));
    EXPECT_TRUE(isNear(at({120, 150}), kBlue)) << "the square sprite keeps its aspect: nothing at the sides";
    EXPECT_TRUE(isNear(at({155, 150}), Color::hex(0x202020), 0.06f));
    plain->gameObject()->setActive(false);
    fitted->setEnabled(false);
    frame();
    EXPECT_TRUE(isNear(at({50, 50}), kBlue));
    EXPECT_TRUE(isNear(at({155, 150}), kBlue));
}

// A popup growing in passes a new size every frame: its picture is made once, for its size
// at rest, and drawn smaller until it gets there; scaled up it is made for the larger size.
TEST_F(Images, AnImageGrowingInIsRasterisedOnceForItsSizeAtRest) {
    GameObject* window = place("Window", {50, 100, 200, 200});
    Image* img = box("Panel", {0, 0, 200, 200}, kWhite, window);
    img->sprite = ctx.resources().load<Sprite>("frame");
    // Scale 0 comes first: a frame with nothing to show must not add a picture of its own to the
    // count.
    for (float scale : {0.0f, 0.2f, 0.45f, 0.7f, 0.9f, 1.0f}) {
        window->transform().setLocalScale(scale);
        frame();
    }
    EXPECT_EQ(img->sprite->rasterizations(), 1);
    EXPECT_TRUE(isNear(at({55, 150}), Color::hex(0x202020), 0.06f)) << "drawn whole at rest";
    window->transform().setLocalScale(0.5f);
    frame();
    EXPECT_TRUE(isNear(at({52, 150}), Color::hex(0x202020), 0.06f)) << "drawn at half its size from the same picture";
    EXPECT_TRUE(isNear(at({100, 150}), Color::hex(0xE0E0E0), 0.06f));
    window->transform().setLocalScale(2);
    frame();
    EXPECT_EQ(img->sprite->rasterizations(), 2) << "larger than at rest it is made for its size";
}
