#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    std::int64_t fingerId = 0;
    /// Screen pixels of the drawn frame, origin bottom-left, y up.
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// Polled, frame-based input, as the game reads it. Raw events (from SDL or from a
/// script) are fed in between frames; `beginFrame` turns them into this frame's state.
/// Positions are screen pixels with the origin at the bottom left, y up.
class Input {
public:
    // --- what the game reads ------------------------------------------------------
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& getTouch(int i) const { return touches_.at(static_cast<std::size_t>(i)); }
    const std::vector<Touch>& touches() const { return touches_; }
    bool getMouseButtonDown(int button) const { return inRange(button) && down_[button]; }
    bool getMouseButtonUp(int button) const { return inRange(button) && up_[button]; }
    bool getMouseButton(int button) const { return inRange(button) && held_[button]; }
    Vec2 mousePosition() const { return mouse_; }
    /// The back key (Escape, or the phone's back key) was released this frame.
    bool backKeyReleased() const { return backReleased_; }

    // --- what feeds it --------------------------------------------------------------
    void fingerDown(std::int64_t id, Vec2 pos);
    void fingerMove(std::int64_t id, Vec2 pos);
    void fingerUp(std::int64_t id, Vec2 pos);
    void fingerCancel(std::int64_t id);
    void mouseMove(Vec2 pos);
    void mouseButton(int button, bool pressed, Vec2 pos);
    void backKey();
    /// Makes the events fed since the last call into this frame's state.
    void beginFrame();
    /// Forgets everything held (the window lost focus, the app went to the back).
    void reset();

private:
    static bool inRange(int b) { return b >= 0 && b < kButtons; }
    static constexpr int kButtons = 3;
    struct Raw {
        enum Kind { Down, Move, Up, Cancel, MouseMove, MouseDown, MouseUp, Back } kind;
        std::int64_t id;
        Vec2 pos;
        int button;
    };
    std::vector<Raw> pending_;
    std::vector<Touch> touches_;
    bool down_[kButtons] = {}, up_[kButtons] = {}, held_[kButtons] = {};
    Vec2 mouse_;
    bool backReleased_ = false;
};

}  // namespace engine
