#pragma once
#include <functional>
#include <optional>

#include "engine/core/Math.h"

struct SDL_Window;

namespace engine {

class Input;

/// Moves SDL's pending events into `Input` once a frame and reports what the app must
/// act on: quit, fullscreen toggle, resize, background and foreground.
///
/// Positions: fingers come normalised to the window, the mouse in window coordinates
/// (top-left origin); both leave as pixels of the drawn frame with the origin at the
/// bottom left. With a window set, its size and its renderer's output size give the
/// high-DPI scale; without one (headless, tests) the sizes given to setFrameSize do.
class InputPump {
public:
    /// Called for F11 and Alt+Enter.
    std::function<void()> onToggleFullscreen;
    /// The window changed size; the arguments are the drawn frame's size in pixels.
    std::function<void(int width, int height)> onResize;
    /// The app went to the background (true) or came back (false); called on changes only.
    std::function<void(bool paused)> onPause;
    /// Replaces the built-in mapping from window coordinates to frame pixels (both top-left origin).
    std::function<Vec2(Vec2 window)> windowToPixels;

    void setWindow(SDL_Window* window);
    /// The window and frame sizes used when no window is set.
    void setFrameSize(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight);
    void setFrameSize(int width, int height) { setFrameSize(width, height, width, height); }

    /// Polls every pending SDL event and feeds `input`.
    void pump(Input& input);

    bool quitRequested() const { return quit_; }
    void clearQuitRequest() { quit_ = false; }
    bool paused() const { return paused_; }
    /// The last pause change since the previous call, if any.
    std::optional<bool> takePauseRequest();

private:
    struct Sizes {
        int windowW, windowH, pixelW, pixelH;
    };
    void handle(const void* sdlEvent, Input& input);
    void refreshSizes();
    void setPaused(bool paused, Input& input);
    Vec2 mouseToFrame(int x, int y) const;
    Vec2 fingerToFrame(float x, float y) const;

    SDL_Window* window_ = nullptr;
    Sizes sizes_{1, 1, 1, 1};
    bool quit_ = false;
    bool paused_ = false;
    std::optional<bool> pauseRequest_;
};

}  // namespace engine
