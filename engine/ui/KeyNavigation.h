#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;
class Context;
class FocusRing;
class Input;
class UiEventSystem;

/// Buttons by keys: Tab and Shift+Tab step through the buttons on screen (top to
/// bottom, left to right), the arrows go to the nearest one that way, Enter or Space
/// presses the focused one. Only buttons the pointer could press count: active,
/// interactable, taking key focus (Button::keyFocus), and on top at their centre (a
/// dialog's backdrop hides the screen under it). The focused button wears a FocusRing;
/// the pointer takes the ring away, and so does a key that something else took this
/// frame (Input::consumeKey), which the navigation does not see.
class KeyNavigation {
public:
    static constexpr Color kRingColor{1.0f, 0.54f, 0.36f, 1.0f};

    void tick(Context& ctx, const Input& input, const UiEventSystem& ui);
    /// The pointer was used: the ring goes until the next key.
    void pointerUsed();
    Button* focused() const { return focused_.get(); }

private:
    struct Candidate {
        Button* button;
        Vec2 centre;  ///< screen pixels, origin bottom left
    };
    std::vector<Candidate> candidates(Context& ctx, const UiEventSystem& ui) const;
    void focus(Button* b);

    Ref<Button> focused_;
    Ref<FocusRing> ring_;
};

}  // namespace engine
