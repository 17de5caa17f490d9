#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/ScreenGeometry.h"

struct SDL_Window;

namespace engine {

class Context;
class Painter;
class Sprite;

struct DisplayOptions {
    /// No window: a software renderer draws into memory; needs no video device.
    bool headless = false;
    /// The drawn frame in pixels (the 375 x 667 layout at 2x by default).
    int width = 750;
    int height = 1334;
    std::string title;
    bool fullscreen = false;
};

/// The game's screen: a resizable, high-DPI aware portrait window, or a frame in memory
/// when headless. Every frame it draws the active cameras by depth, then the screen
/// layers (canvases) over the world, then shows the frame. A frame that would look the
/// same as the one shown (nothing moved, no sprite, text, colour or camera changed) is
/// neither drawn nor shown again, so a still screen costs next to nothing; of a frame that
/// changed in places only those places are drawn again, and what stays still on top of
/// them is laid over them from a picture (see Painter::setCachesStillTop).
///
/// A window opens at the first frame, not when the display is made: SDL's video start takes
/// long enough for the pictures of that frame to be rasterised meanwhile, on other threads, at
/// the size the window is asked for (see render). Until then the geometry is that size's.
///
/// Conventions: screen pixels have the origin at the bottom left, y up (as Input);
/// readPixel and screenshots use the frame's own rows from the top. The game area is
/// the 375 x 667 layout fitted into the frame with bars (see ScreenGeometry).
class Display {
public:
    /// Throws std::runtime_error when no renderer can be made; a window that cannot be opened
    /// throws at the first render.
    explicit Display(DisplayOptions options = {});
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    /// Makes this the context's display (ctx.service<Display>()); detach undoes it.
    void attach(Context& ctx);
    void detach(Context& ctx);

    /// Draws and shows a frame; the first one of a window run opens the window.
    void render(Context& ctx);
    /// The last drawn frame as a PNG; throws std::runtime_error naming the file when it cannot be written.
    void saveScreenshot(const std::filesystem::path& file);
    /// A pixel of the last drawn frame, origin top left; transparent outside the frame.
    Color readPixel(int x, int y) const;
    /// Frames drawn and shown, and frames left out because they would have looked the same.
    long framesDrawn() const;
    long framesUnchanged() const;
    /// Pixels of the frame drawn again by the last frame drawn: all of them, or only where
    /// it differs from the one before.
    long pixelsRedrawn() const;
    /// Pictures the last frame rendered had to rasterise before it could be drawn, none of
    /// them having been made ahead (a window's first frame finds the ones made while it opened).
    long picturesMadeInFrame() const;
    /// The next frame is drawn and shown even if nothing changed (the window lost its picture).
    void invalidate();
    /// While the game covers the whole screen (a scene loading behind the clouds), sprites
    /// a frame draws for the first time at a size are rasterised on a thread of their own and
    /// drawn once ready, so that no frame waits for them; uncovered, a frame waits for what it
    /// still needs of them, and rasterises anything new at once as usual.
    void setCovered(bool covered);
    bool covered() const;
    /// Has the picture a canvas needs to show `sprite` at `layoutSize` layout units made on
    /// the same thread, ahead of need (a screen that may come next), so that the frame that
    /// first shows it does not make it itself.
    void prepare(const Sprite& sprite, Vec2 layoutSize);
    /// The same for `sprite` drawn at `pixelsPerReferencePixel` frame pixels per reference pixel.
    void prepareScaled(const Sprite& sprite, float pixelsPerReferencePixel);
    /// Pictures asked for while covered or ahead of need are still being made.
    bool rasterizingAhead() const;
    /// Bytes of pictures made ahead that no frame has taken yet.
    std::size_t preparedBytes() const;

    int pixelWidth() const;
    int pixelHeight() const;
    /// The one geometry of the window: drawing, input and hit tests all read it; the
    /// reference stays valid for the display's life.
    const ScreenGeometry& geometry() const;
    /// The game area in screen pixels (origin bottom left).
    Rect gameArea() const { return geometry().gameArea; }
    /// Layout units (origin top left of the game area, y down) to screen pixels and back.
    Vec2 layoutToScreen(Vec2 layout) const { return geometry().layoutToScreen(layout); }
    Vec2 screenToLayout(Vec2 screen) const { return geometry().screenToLayout(screen); }

    /// Full screen, or back to the window's size and place from before.
    void setFullscreen(bool on);
    bool fullscreen() const;
    /// The window now has this size in its own units (as its size events report it); the
    /// geometry follows at once, the frame at the next render. Headless, units are pixels.
    void resized(int windowWidth, int windowHeight);

    /// Drawn where the game area leaves bars.
    void setBarColor(Color c);
    bool headless() const;
    /// The window, for the event pump; null when headless and until the first frame opens it.
    SDL_Window* window() const;
    Painter& painter();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
