#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Context.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/KeyNavigation.h"

namespace engine {

class Component;
class Graphic;
class PointerHandler;

/// Gives the pointer to the user interface once a frame, after the components'
/// updates. The pointer is the first touch while there is one, else the mouse's
/// left button (engine::Input, the context's service). A click is a press and a
/// release over the same handler. The topmost raycast target under the pointer wins:
/// later canvases over earlier ones, later objects of a canvas over earlier ones.
///
/// It registers itself with the context and provides itself as a service; it must go
/// before the context does. Handlers may destroy themselves, or anything else, in
/// their callbacks. With no pointer held, the keys move a focus between buttons
/// (KeyNavigation).
class UiEventSystem : public FrameSystem {
public:
    explicit UiEventSystem(Context& ctx);
    ~UiEventSystem() override;
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    void tick(float deltaTime, float unscaledDeltaTime) override;

    /// The topmost raycast target at a screen point (origin bottom left); null if none.
    Graphic* raycast(Vec2 screen) const;
    /// The handler a press at this point would go to.
    Component* handlerAt(Vec2 screen) const;
    /// Whether the pointer is held down on the user interface now.
    bool pointerHeldOnUi() const { return pressed_.get() != nullptr; }
    /// Whether the screen point is over any raycast target.
    bool isOverUi(Vec2 screen) const { return raycast(screen) != nullptr; }
    const KeyNavigation& keyNavigation() const { return keys_; }

private:
    void down(Vec2 p);
    void move(Vec2 p);
    void up(Vec2 p, bool click);

    Context& ctx_;
    enum class Source { None, Touch, Mouse };
    Source source_ = Source::None;
    std::int64_t finger_ = 0;
    Ref<Component> pressed_;
    bool inside_ = false;
    KeyNavigation keys_;
};

}  // namespace engine
