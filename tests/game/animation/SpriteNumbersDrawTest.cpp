/*
 * Renders a number without a window and counts the pixels that differ from a plain background, to
 * check that digits and comma fall into their cells. The fixture attaches the display to the
 * context and fills the canvas with blue; the test then places the number once for each alignment,
 * draws a frame and samples rectangles given in canvas units.
 */
#include <gtest/gtest.h>

#include "AnimationFixture.h"
#include "engine/render/Display.h"
#include "engine/ui/RectLayout.h"
#include "game/animation/SpriteNumbersBuilder.h"

using namespace animation_test;

namespace {

engine::DisplayOptions headless() {
    engine::DisplayOptions o;
    o.headless = true;
    o.width = 375;
    o.height = 667;  // one canvas unit is one pixel
    return o;
}

}  // namespace

/// The display on a blue screen: canvas (x, y) is frame pixel (x, 667 - y).
struct SpriteNumbersDraw : AnimationFixture {
    engine::Display display{headless()};
    static constexpr engine::Color kBack{0, 0, 1};

    SpriteNumbersDraw() {
        display.attach(ctx);
        auto* back = engine::GameObject::create("Back", canvas->gameObject());
        engine::RectLayout::of(back).stretch();
        back->addComponent<engine::Image>()->color = kBack;
    }
    // The members and the base class's context still exist while this body runs, so the display
    // can be taken off the context before either is destroyed.
    ~SpriteNumbersDraw() override { display.detach(ctx); }

    bool ink(float x, float y) const {
        // Canvas y grows upwards and pixel rows grow downwards: y = 300.5 becomes 366.5 and is
        // read from row 366.
        const engine::Color c = display.readPixel(static_cast<int>(x), static_cast<int>(667 - y));
        // Sums the differences of the three colour channels, so a slight tint at an edge stays
        // under 0.3, while white on this blue would give 2.
        return std::abs(c.r - kBack.r) + std::abs(c.g - kBack.g) + std::abs(c.b - kBack.b) > 0.3f;
    }
    int inkIn(engine::Rect r) const {
        // Sampling starts half a unit in and goes on by whole units, so a rectangle of 14 by 18
        // gives 252 samples.
        int n = 0;
        for (float y = r.y + 0.5f; y < r.y + r.h; ++y)
            for (float x = r.x + 0.5f; x < r.x + r.w; ++x) n += ink(x, y) ? 1 : 0;
        return n;
    }
};

TEST_F(SpriteNumbersDraw, OneThousandTwoHundredThirtyFourInItsCells) {
    // Digits sit in 30-unit cells at 40 high, the comma takes 14: "1,234" is 134 wide.
    constexpr float kWidth = 4 * 30 + 14, kBottom = 300, kHeight = 40;
    struct Case {
        SpriteNumbersBuilder::Alignment alignment;
        float anchorX, left;
    } cases[] = {
        {SpriteNumbersBuilder::Alignment::Left, 100, 100},
        {SpriteNumbersBuilder::Alignment::Center, 187.5f, 187.5f - kWidth / 2},
        {SpriteNumbersBuilder::Alignment::Right, 300, 300 - kWidth},
    };
    for (const Case& c : cases) {
        SpriteNumbers* n = SpriteNumbersBuilder::create(canvas->gameObject(), kHeight, c.alignment);
        auto& layout = *n->gameObject()->getComponent<engine::RectLayout>();
        // With both anchors at the canvas's origin, the anchored position is a plain canvas point.
        // Its y is the middle of the number: 300 + 20 = 320.
        layout.anchorMin = layout.anchorMax = {0, 0};
        layout.setAnchoredPosition({c.anchorX, kBottom + kHeight / 2});
        n->ChangeNumber(1234);
        // The frame is run in its separate parts so that drawing falls between the update and the
        // end of the frame.
        ctx.update(kFrame);
        display.render(ctx);
        ctx.endFrame();

        const float x = c.left;
        // The first digit takes 0 to 30 and the comma 30 to 44, so the other digits start at 44,
        // 74 and 104, and the last ends at 134.
        const float cells[][2] = {{x, 30}, {x + 44, 30}, {x + 74, 30}, {x + 104, 30}};
        for (const auto& cell : cells)
            EXPECT_GT(inkIn({cell[0], kBottom, cell[1], kHeight}), 150) << "a digit at " << cell[0];
        const float comma = x + 30;
        EXPECT_GT(inkIn({comma, kBottom, 14, 18}), 40) << "the comma sits low";
        EXPECT_EQ(inkIn({comma, kBottom + 22, 14, 18}), 0) << "nothing over the comma";
        // This strip ends one unit before the number, and those after and above it start one unit
        // beyond, so edge smoothing does not count as ink.
        EXPECT_EQ(inkIn({x - 20, kBottom, 19, kHeight}), 0) << "nothing before the number";
        EXPECT_EQ(inkIn({x + kWidth + 1, kBottom, 20, kHeight}), 0) << "nothing after it";
        EXPECT_EQ(inkIn({x, kBottom + kHeight + 1, kWidth, 10}), 0) << "nothing above it";
        n->gameObject()->setActive(false);  // destroying waits for the end of the next frame
        n->gameObject()->destroy();
    }
}
