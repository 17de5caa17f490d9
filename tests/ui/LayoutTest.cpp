/*
 * Checks where rectangles end up: from anchors, pivot and parent, from a moved transform, from the
 * canvas scaler, from a horizontal group, and from a point in the world. The tests set layout
 * values on objects under the fixture's canvas and compare the resulting rectangles or points with
 * values worked out by hand. Where a test calls updateLayout(), it does so after changing values
 * and before reading positions back.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/HorizontalLayoutGroup.h"

using namespace ui_test;

using Layout = UiFixture;

TEST_F(Layout, RectsFollowAnchorsPivotAndParent) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        Rect expected;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {137.5f, 308.5f, 100, 50}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20, 355, 627}},
        {"top left corner", {0, 1}, {0, 1}, {0, 1}, {50, 30}, {10, -10}, {10, 627, 50, 30}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 44}, {0, 8}, {0, 8, 375, 44}},
    };
    // The size is the anchor span plus sizeDelta, and the pivot sits at the anchor plus the
    // position. For the top left corner the pivot is at (10, 667 - 10), and being the top left of
    // a 50 x 30 rect it puts the bottom at 657 - 30 = 627.
    for (const Case& c : cases) {
        auto& l = RectLayout::of(GameObject::create(c.what, canvas->gameObject()));
        l.anchorMin = c.anchorMin;
        l.anchorMax = c.anchorMax;
        l.pivot = c.pivot;
        l.sizeDelta = c.sizeDelta;
        l.setAnchoredPosition(c.position);
        EXPECT_EQ(l.worldRect(), c.expected) << c.what;
        EXPECT_EQ(l.screenRect(), c.expected) << c.what << ": one canvas unit is one pixel here";
    }
    auto& parent = RectLayout::of(GameObject::create("Scaled", canvas->gameObject()));
    parent.sizeDelta = {200, 100};
    // Half of 200 x 100 is 100 x 50 about the canvas centre; the stretched child must fill exactly
    // that.
    parent.transform().setLocalScale(0.5f);
    auto& child = RectLayout::of(GameObject::create("Child", parent.gameObject()));
    child.stretch();
    EXPECT_EQ(child.worldRect(), (Rect{137.5f, 308.5f, 100, 50})) << "the parent's scale applies";
}

TEST_F(Layout, TransformMovesBecomeTheAnchoredPosition) {
    auto& panel = RectLayout::of(GameObject::create("Panel", canvas->gameObject()));
    panel.stretch();
    auto& badge = RectLayout::of(GameObject::create("Badge", panel.gameObject()));
    badge.anchor({1, 1}, {40, 40}, {-30, -30});
    canvas->updateLayout();
    EXPECT_EQ(badge.transform().position(), (Vec3{345, 637, 0}));
    badge.transform().setPosition({300, 600, 0});  // a tween or a popup placed in canvas space
    // The layout has to take the move over as a new offset from the top right anchor: 300 - 375 =
    // -75 and 600 - 667 = -67. If it wrote the old offset back instead, the badge would jump to
    // (345, 637).
    canvas->updateLayout();
    EXPECT_EQ(badge.anchoredPosition(), (Vec2{-75, -67}));
    // The panel loses 50 units on each side, so its corner moves to (325, 617) and the badge to
    // (325 - 75, 617 - 67).
    panel.sizeDelta = {-100, -100};  // the panel shrinks: the badge keeps to its corner
    canvas->updateLayout();
    EXPECT_EQ(badge.transform().position(), (Vec3{250, 550, 0}));
}

TEST_F(Layout, TheScalerFitsTheReferenceToTheGameArea) {
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {
        {750, 1334, 0, 2},
        {1334, 750, 0, 422.0f / 375},
        {1334, 750, 1, 750.0f / 667},
        {1334, 750, 0.5f, std::sqrt(422.0f / 375 * 750.0f / 667)},
    };
    // Match 0 scales by width, 1 by height, and 0.5 by the geometric mean of both. The wide window
    // expects a game area 422 pixels across, since 750 * 375 / 667 is about 421.7; that rounding
    // is why the two ratios differ slightly, 1.1253 against 1.1244.
    for (const Case& c : cases) {
        display.resized(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        EXPECT_NEAR(canvas->size().x * c.scale, display.gameArea().w, 1e-3f);
        const Vec2 s = canvas->canvasToScreen({0, 0});
        EXPECT_EQ(s, (Vec2{display.gameArea().x, display.gameArea().y})) << "canvas origin: the area's bottom left";
    }
}

TEST_F(Layout, HorizontalGroupPlacesChildrenInARow) {
    struct Case {
        TextAnchor alignment;
        float x0;  // left edge of the row
        float y;   // bottom of the 20-high children
    } cases[] = {
        {TextAnchor::UpperLeft, 10, 70},
        {TextAnchor::MiddleCenter, 10 + (280 - 140) / 2.0f, 5 + (85 - 20) / 2.0f},
        {TextAnchor::LowerRight, 10 + 280 - 140, 5},
    };
    for (const Case& c : cases) {
        Image* row = box("Row", {0, 0, 300, 100});
        auto* group = row->gameObject()->addComponent<HorizontalLayoutGroup>();
        // The last value is the bottom padding. It leaves 280 x 85 for a row of 40 + 60 + 20 plus
        // two gaps of 10, which is 140 wide. Centred, the row starts at 10 + 70 = 80 and the
        // children's bottom is at 5 + 32.5 = 37.5.
        group->padding = {10, 10, 10, 5};
        group->spacing = 10;
        group->childAlignment = c.alignment;
        std::vector<RectLayout*> kids;
        for (float w : {40.0f, 60.0f, 20.0f}) {
            auto& k = RectLayout::of(GameObject::create("Item", row->gameObject()));
            k.sizeDelta = {w, 20};
            kids.push_back(&k);
        }
        auto* hidden = GameObject::create("Hidden", row->gameObject());
        // Wide enough to shift the centred and right aligned rows far off if an inactive child
        // were counted.
        RectLayout::of(hidden).sizeDelta = {500, 20};
        hidden->setActive(false);
        canvas->updateLayout();
        const float expectedX[] = {c.x0, c.x0 + 50, c.x0 + 120};
        for (std::size_t i = 0; i < kids.size(); ++i) {
            EXPECT_NEAR(kids[i]->worldRect().x, expectedX[i], 1e-3f) << textAnchorName(c.alignment) << " child " << i;
            EXPECT_NEAR(kids[i]->worldRect().y, c.y, 1e-3f) << textAnchorName(c.alignment) << " child " << i;
        }
        row->gameObject()->destroy();
        frame();
    }
}

TEST_F(Layout, WorldToCanvasPutsPopupsOverTheBoard) {
    auto* cam = GameObject::create("Camera")->addComponent<Camera>();
    cam->size = 3.335f;  // 100 pixels per world unit on this frame
    cam->transform().setPosition({1, 0, -10});
    EXPECT_EQ(worldToCanvas(*cam, {1, 0, 0}, *canvas), (Vec2{187.5f, 333.5f}));
    // One world unit right and up of the camera is 100 canvas units from the centre (187.5,
    // 333.5). In the doubled window both the pixels per world unit and the canvas scale double, so
    // the point stays.
    const Vec2 p = worldToCanvas(*cam, {2, 1, 0}, *canvas);
    EXPECT_NEAR(p.x, 287.5f, 1e-3f);
    EXPECT_NEAR(p.y, 433.5f, 1e-3f);
    display.resized(750, 1334);
    const Vec2 q = worldToCanvas(*cam, {2, 1, 0}, *canvas);
    EXPECT_NEAR(q.x, 287.5f, 1e-3f) << "the same canvas point at any window scale";
    EXPECT_NEAR(q.y, 433.5f, 1e-3f);
}
