#pragma once
#include <functional>
#include <map>
#include <optional>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenGeometry.h"

namespace engine {

/// Moves SDL's pending events into `Input` once a frame and reports what the app must
/// act on: quit, fullscreen toggle, resize, background and foreground.
///
/// Positions: fingers come as shares of the window, the mouse in window coordinates
/// (top-left origin); both leave as pixels of the drawn frame with the origin at the
/// bottom left, converted with the geometry the pump follows (the display's) as each
/// event is read. A size change is handed to onResize when it is read, so the events
/// after it in the same poll are converted with the new size and those before it with
/// the old one.
///
/// Game controllers are opened as they are plugged in and closed as they go; their
/// d-pad, left stick, A and shoulders arrive as keys (Input's Key), B as the back key.
class InputPump {
public:
    InputPump() = default;
    ~InputPump();
    InputPump(const InputPump&) = delete;
    InputPump& operator=(const InputPump&) = delete;

    /// Called for F11 and Alt+Enter.
    std::function<void()> onToggleFullscreen;
    /// The window changed size (in its own units) or moved to another screen; the
    /// followed geometry must be brought up to date before this returns.
    std::function<void(int windowWidth, int windowHeight)> onResize;
    /// The window must be drawn again: it was uncovered or its picture was lost.
    std::function<void()> onExposed;
    /// The app went to the background (true) or came back (false); called on changes only.
    std::function<void(bool paused)> onPause;

    /// Converts positions with `geometry`, which must outlive the pump's use of it.
    void follow(const ScreenGeometry& geometry) { geometry_ = &geometry; }
    const ScreenGeometry& geometry() const { return geometry_ ? *geometry_ : unfollowed_; }

    /// Polls every pending SDL event and feeds `input`.
    void pump(Input& input);

    bool quitRequested() const { return quit_; }
    void clearQuitRequest() { quit_ = false; }
    bool paused() const { return paused_; }
    /// The last pause change since the previous call, if any.
    std::optional<bool> takePauseRequest();
    /// Opens game controllers from the next pump on (a window run; headless runs take none).
    void usePads(bool on) { padsWanted_ = on; }
    /// The controllers plugged in now (SDL's game controllers by joystick instance).
    const std::map<int, void*>& pads() const { return pads_; }

private:
    void handle(const void* sdlEvent, Input& input);
    void setPaused(bool paused, Input& input);
    Vec2 mouseToScreen(int x, int y) const;
    Vec2 fingerToScreen(float x, float y) const;
    void startPads();
    void stick(Input& input, int axis, int value);

    ScreenGeometry unfollowed_;
    const ScreenGeometry* geometry_ = nullptr;
    bool quit_ = false;
    bool paused_ = false;
    std::optional<bool> pauseRequest_;
    std::map<int, void*> pads_;
    bool padsWanted_ = false, padsTried_ = false, padsStarted_ = false;
    int stickX_ = 0, stickY_ = 0;
    Key tabKey_ = Key::Tab;
};

}  // namespace engine
