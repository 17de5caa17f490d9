#pragma once

namespace engine {

/// A component that takes the pointer. The UiEventSystem gives the pointer to the
/// handler on the topmost raycast target under it, or on the nearest parent of that
/// target that has one.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown() {}
    /// While held, the pointer moved off (false) or back onto (true) the pressed handler.
    virtual void onPointerInside(bool /*inside*/) {}
    virtual void onPointerUp() {}
    /// Released over the same handler it was pressed on.
    virtual void onPointerClick() {}
};

}  // namespace engine
