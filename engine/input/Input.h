#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// The keys the game plays with. A game controller feeds the same keys (d-pad and left
/// stick as arrows, A as Enter, the shoulders as Tab and BackTab); `BackTab` is Shift+Tab.
enum class Key { Up, Down, Left, Right, Enter, Space, Tab, BackTab, Num1, Num2, Num3, Count };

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
    /// Went down this frame.
    bool getKeyDown(Key k) const { return key(k).down; }
    /// Went down this frame, or is held and repeats this frame: after kRepeatDelay
    /// seconds, every kRepeatInterval seconds, never more than once a frame.
    bool getKeyPressed(Key k) const { return key(k).down || key(k).repeated; }
    bool getKey(Key k) const { return key(k).held; }
    /// Takes this frame's press of `k` away from the readers after the caller.
    void consumeKey(Key k);
    /// Some reader took a key this frame (consumeKey).
    bool keyTaken() const { return keyTaken_; }
    /// The last key pressed came from a game controller.
    bool lastKeyFromPad() const { return lastKeyFromPad_; }
    /// A game controller was unplugged this frame.
    bool padRemoved() const { return padRemoved_; }

    static constexpr float kRepeatDelay = 0.35f;
    static constexpr float kRepeatInterval = 0.09f;

    // --- what feeds it --------------------------------------------------------------
    void fingerDown(std::int64_t id, Vec2 pos);
    void fingerMove(std::int64_t id, Vec2 pos);
    void fingerUp(std::int64_t id, Vec2 pos);
    void fingerCancel(std::int64_t id);
    void mouseMove(Vec2 pos);
    void mouseButton(int button, bool pressed, Vec2 pos);
    void backKey();
    void keyEvent(Key k, bool pressed, bool fromPad = false);
    void padUnplugged();
    /// Makes the events fed since the last call into this frame's state; `dt` (seconds
    /// since the last frame) drives the repeat of held keys.
    void beginFrame(float dt = 0);
    /// Forgets everything held (the window lost focus, the app went to the back).
    void reset();

private:
    static bool inRange(int b) { return b >= 0 && b < kButtons; }
    static constexpr int kButtons = 3;
    struct Raw {
        enum Kind { Down, Move, Up, Cancel, MouseMove, MouseDown, MouseUp, Back, KeyDown, KeyUp, PadRemoved } kind;
        std::int64_t id;
        Vec2 pos;
        int button;
    };
    std::vector<Raw> pending_;
    std::vector<Touch> touches_;
    bool down_[kButtons] = {}, up_[kButtons] = {}, held_[kButtons] = {};
    struct KeyState {
        bool held = false, down = false, repeated = false;
        float heldFor = 0, nextRepeat = 0;
    };
    const KeyState& key(Key k) const { return keys_[static_cast<std::size_t>(k)]; }
    KeyState keys_[static_cast<std::size_t>(Key::Count)];
    Vec2 mouse_;
    bool backReleased_ = false;
    bool lastKeyFromPad_ = false;
    bool padRemoved_ = false;
    bool keyTaken_ = false;
};

}  // namespace engine
