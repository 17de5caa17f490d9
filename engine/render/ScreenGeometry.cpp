/*
 * Fits the fixed portrait layout into a frame and converts points between layout units and screen
 * pixels. Both conversions read the game area that fit() computes, and they undo each other. Sizes
 * are raised to at least 1 first, which keeps the divisions defined.
 */
#include "engine/render/ScreenGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/render/Display.h"

namespace engine {

ScreenGeometry ScreenGeometry::fit(int width, int height) { return fit(width, height, width, height); }

ScreenGeometry ScreenGeometry::fit(int width, int height, int windowWidth, int windowHeight) {
    ScreenGeometry g;
    g.width = std::max(width, 1);
    g.height = std::max(height, 1);
    g.windowWidth = std::max(windowWidth, 1);
    g.windowHeight = std::max(windowHeight, 1);
    const float w = static_cast<float>(g.width), h = static_cast<float>(g.height);
    const float aspect = kLayoutSize.x / kLayoutSize.y;
    float aw = w, ah = h;
    // A 1000 x 1334 frame is too wide: the area becomes 750 x 1334 with x = 125. The min keeps
    // rounding from exceeding the frame.
    if (w / h > aspect) aw = std::min(w, std::round(h * aspect));
    else ah = std::min(h, std::round(w / aspect));
    // Whole pixels keep the area's edges crisp.
    g.gameArea = {std::floor((w - aw) / 2), std::floor((h - ah) / 2), aw, ah};
    return g;
}

ScreenGeometry ScreenGeometry::of(const Context& ctx) {
    if (const Display* d = ctx.service<Display>()) return d->geometry();
    return fit(750, 1334);
}

Vec2 ScreenGeometry::layoutToScreen(Vec2 layout) const {
    const Rect& a = gameArea;
    return {a.x + layout.x * a.w / kLayoutSize.x, a.y + a.h - layout.y * a.h / kLayoutSize.y};
}

// Points on the bars are not clamped: with that 1000-pixel frame, screen x 0 gives layout x -62.5.
Vec2 ScreenGeometry::screenToLayout(Vec2 screen) const {
    const Rect& a = gameArea;
    return {(screen.x - a.x) * kLayoutSize.x / a.w, (a.y + a.h - screen.y) * kLayoutSize.y / a.h};
}

}  // namespace engine
