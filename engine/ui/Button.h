#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Graphic;
class Sprite;

/// A clickable object: `onClick` runs when the pointer is pressed and released over
/// it (hit through its own or its children's raycast targets). While held, it shows
/// the pressed look of its transition: Scale (the art direction's 0.94, back with a
/// slight overshoot), ColorTint (tints the target graphic) or SpriteSwap (the target
/// image shows `pressedSprite`). A button that is not interactable still blocks the
/// pointer but does nothing.
class Button : public Component, public PointerHandler {
public:
    enum class Transition { None, Scale, ColorTint, SpriteSwap };

    Event<> onClick;
    bool interactable = true;
    /// Reached by the keys (KeyNavigation); the pointer presses it either way.
    bool keyFocus = true;
    Transition transition = Transition::Scale;
    float pressedScale = 0.94f;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::shared_ptr<Sprite> pressedSprite;
    /// Defaults to the graphic on the button's object.
    Ref<Graphic> targetGraphic;

    /// Held down with the pointer over it.
    bool isPressed() const { return held_ && inside_; }

    void onPointerDown() override;
    void onPointerInside(bool inside) override;
    void onPointerUp() override;
    void onPointerClick() override;

    std::string typeName() const override { return "Button"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void update() override;
    void onDisable() override;

private:
    void showLook(bool pressed);
    void setScaleFactor(float f);

    bool held_ = false;
    bool inside_ = false;
    // The scale animation: from, to, elapsed, duration; the object's own scale under it.
    float factor_ = 1, from_ = 1, to_ = 1, elapsed_ = 0, duration_ = 0;
    bool overshoot_ = false;
    Vec3 baseScale_{1, 1, 1};
    std::shared_ptr<Sprite> normalSprite_;
    bool swapped_ = false;
};

}  // namespace engine
