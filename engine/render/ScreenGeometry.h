#pragma once
#include "engine/core/Math.h"

namespace engine {

class Context;

/// Where the game draws in the frame.
///
/// Screen pixels have their origin at the bottom left of the frame, y up, as Input
/// reports touches. Layout units are the 375 x 667 portrait layout of the game area,
/// origin at its top left, y down, as the art is specified. The game area is that
/// layout fitted into the frame as large as it goes, centred, with bars on the sides
/// that are left over; its aspect is the layout's (9:16 to within 0.05 %), so the
/// default 750 x 1334 frame has no bars at all.
struct ScreenGeometry {
    static constexpr Vec2 kLayoutSize{375, 667};

    int width = 750;
    int height = 1334;
    /// Screen pixels, bottom-left origin.
    Rect gameArea{0, 0, 750, 1334};

    static ScreenGeometry fit(int width, int height);
    /// The display's geometry, or the default 750 x 1334 frame when none is provided.
    static ScreenGeometry of(const Context& ctx);

    Vec2 layoutToScreen(Vec2 layout) const;
    Vec2 screenToLayout(Vec2 screen) const;
    /// Screen pixels to the frame's own pixel grid (origin top left, y down) that drawing uses.
    Vec2 screenToFrame(Vec2 screen) const { return {screen.x, static_cast<float>(height) - screen.y}; }
    Vec2 frameToScreen(Vec2 frame) const { return {frame.x, static_cast<float>(height) - frame.y}; }
    /// A screen rectangle on the frame's grid.
    Rect screenRectToFrame(Rect r) const { return {r.x, static_cast<float>(height) - r.y - r.h, r.w, r.h}; }
};

}  // namespace engine
