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
///
/// Window coordinates are what the window system reports pointers in: the window's own
/// units (points, fewer than pixels on a high-DPI screen), origin at the top left, y down.
/// The display keeps one geometry current for the window; pointer conversion, the user
/// interface's hit tests and drawing all read that one.
struct ScreenGeometry {
    static constexpr Vec2 kLayoutSize{375, 667};

    /// The drawn frame in pixels.
    int width = 750;
    int height = 1334;
    /// The window in its own units.
    int windowWidth = 750;
    int windowHeight = 1334;
    /// Screen pixels, bottom-left origin.
    Rect gameArea{0, 0, 750, 1334};

    /// A frame of `width` x `height` pixels in a window of as many units; sizes below 1 count as 1.
    static ScreenGeometry fit(int width, int height);
    /// A frame of `width` x `height` pixels shown in a window of `windowWidth` x `windowHeight` units.
    static ScreenGeometry fit(int width, int height, int windowWidth, int windowHeight);
    /// The display's geometry, or the default 750 x 1334 frame when none is provided.
    static ScreenGeometry of(const Context& ctx);

    Vec2 layoutToScreen(Vec2 layout) const;
    Vec2 screenToLayout(Vec2 screen) const;
    /// Window coordinates to screen pixels.
    Vec2 windowToScreen(Vec2 window) const {
        return {window.x * static_cast<float>(width) / static_cast<float>(windowWidth),
                static_cast<float>(height) - window.y * static_cast<float>(height) / static_cast<float>(windowHeight)};
    }
    /// A point given as a share of the window (0 to 1 from the top left, as touches come) to screen pixels.
    Vec2 windowShareToScreen(Vec2 share) const {
        return {share.x * static_cast<float>(width), (1.0f - share.y) * static_cast<float>(height)};
    }
    /// Screen pixels to the frame's own pixel grid (origin top left, y down) that drawing uses.
    Vec2 screenToFrame(Vec2 screen) const { return {screen.x, static_cast<float>(height) - screen.y}; }
    Vec2 frameToScreen(Vec2 frame) const { return {frame.x, static_cast<float>(height) - frame.y}; }
    /// A screen rectangle on the frame's grid.
    Rect screenRectToFrame(Rect r) const { return {r.x, static_cast<float>(height) - r.y - r.h, r.w, r.h}; }
};

}  // namespace engine
