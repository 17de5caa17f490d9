/*
 * Gives the interface tests a small running engine without a window, and helpers to build objects,
 * send pointer input and read pixels. A test places images with place() or box(), advances with
 * frame(), then looks at the result through at() or ink(). Helpers take canvas units and convert
 * them to screen pixels, so they also work after the display was resized. Pixels are those of the
 * last frame() call.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/RenderResources.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/render/HeadlessDisplay.h"

namespace ui_test {

using namespace engine;

using render_test::headless;

// Compares each channel by itself and leaves alpha out.
inline bool isNear(Color a, Color b, float tolerance = 0.05f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

constexpr Color kWhite{1, 1, 1}, kBlack{0, 0, 0}, kRed{1, 0, 0}, kBlue{0, 0, 1};

/// A headless 375 x 667 frame, so one canvas unit is one pixel and canvas (x, y)
/// is frame pixel (x, 667 - y); a root canvas; fonts, input and the event system.
struct UiFixture : ::testing::Test {
    // Stays above the event system, which is constructed from it: members are built in the order
    // they are declared.
    Context ctx;
    Display display{headless(375, 667)};
    FontLibrary fonts;
    Input input;
    UiEventSystem events{ctx};
    Canvas* canvas = nullptr;

    UiFixture() {
        display.attach(ctx);
        ctx.provide<FontLibrary>(&fonts);
        ctx.provide<Input>(&input);
        ctx.resources().addRoot(CATNAP_RENDER_FIXTURES);
        registerRenderResources(ctx.resources());
        canvas = GameObject::create("Canvas")->addComponent<Canvas>();
    }

    /// An object whose rectangle is `r` from its parent's bottom left (the canvas's by default).
    GameObject* place(const std::string& name, Rect r, GameObject* parent = nullptr) {
        GameObject* o = GameObject::create(name, parent ? parent : canvas->gameObject());
        RectLayout& l = RectLayout::of(o);
        l.anchor({0, 0}, {r.w, r.h});
        // Anchor and pivot are both the bottom left corner, so the position is that of the corner
        // itself, and a scaled object grows up and to the right from it.
        l.pivot = {0, 0};
        l.setAnchoredPosition({r.x, r.y});
        return o;
    }
    Image* box(const std::string& name, Rect r, Color c = kWhite, GameObject* parent = nullptr) {
        auto* img = place(name, r, parent)->addComponent<Image>();
        img->color = c;
        return img;
    }
    void frame() {
        // Input, update, drawing and the end of the frame keep this order: the picture shows what
        // the update just did. Callers post their input before the call.
        input.beginFrame();
        ctx.update(1.0f / 60);
        display.render(ctx);
        ctx.endFrame();
    }
    Vec2 screen(Vec2 canvasPoint) const { return canvas->canvasToScreen(canvasPoint); }
    void press(Vec2 canvasPoint) {
        input.mouseButton(0, true, screen(canvasPoint));
        frame();
    }
    void release(Vec2 canvasPoint) {
        input.mouseButton(0, false, screen(canvasPoint));
        frame();
    }
    void click(Vec2 canvasPoint) {
        // Down and up take a frame each, so the update sees them one after the other.
        press(canvasPoint);
        release(canvasPoint);
    }
    Color at(Vec2 canvasPoint) const {
        const Vec2 s = screen(canvasPoint);
        // Screen y grows upwards while pixel rows count from the top. On the 667 high frame y 0.5
        // becomes 666.5, which is row 666, the lowest.
        return display.readPixel(static_cast<int>(s.x), static_cast<int>(static_cast<float>(display.pixelHeight()) - s.y));
    }
    /// Pixels in a canvas rectangle darker than mid grey.
    int ink(Rect r) const {
        int n = 0;
        // The half unit aims at pixel centres, away from the borders between two pixels.
        for (float y = r.y + 0.5f; y < r.y + r.h; ++y)
            for (float x = r.x + 0.5f; x < r.x + r.w; ++x) {
                const Color c = at({x, y});
                // Mid grey adds up to 1.5 over three channels. Pure red or blue adds up to 1 and
                // counts as ink too.
                if (c.r + c.g + c.b < 1.5f) ++n;
            }
        return n;
    }
};

}  // namespace ui_test
