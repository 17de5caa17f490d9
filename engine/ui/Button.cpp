/*
 * Pointer callbacks only record state in two flags; update() reads them each frame and turns them
 * into the visible look, so a press appears on the next update. Clicks take a separate path
 * straight to the listeners. The scale look is an animation between two factors, applied on top of
 * the object's own scale, and disabling puts everything back at rest at once.
 */
#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

namespace engine {
namespace {
constexpr float kPressSeconds = 0.06f;
constexpr float kReleaseSeconds = 0.12f;

float outQuad(float t) { return 1 - (1 - t) * (1 - t); }
// Starts at 0 and ends at 1 but passes 1 on the way: t = 0.5 gives about 1.088, so a release from
// 0.94 is then at about 1.005.
float outBack(float t) {
    constexpr float s = 1.70158f;
    const float u = t - 1;
    return 1 + (s + 1) * u * u * u + s * u * u;
}
}  // namespace

void Button::awake() {
    RectLayout::of(gameObject());
    if (!targetGraphic) targetGraphic = gameObject()->getComponent<Graphic>();
}

void Button::onPointerDown() {
    held_ = true;
    inside_ = true;
}

void Button::onPointerInside(bool inside) { inside_ = inside; }

void Button::onPointerUp() { held_ = false; }

void Button::onPointerClick() {
    if (!interactable || !isActiveAndEnabled()) return;
    // A listener may destroy this button at once; the copy keeps the list alive.
    const Event<> listeners = onClick;
    // Nothing may touch a member after this call, since the button may be gone.
    listeners.invoke();
}

void Button::setScaleFactor(float f) {
    // The object's own scale is read only when leaving factor 1; later it already contains the
    // factor and would compound.
    if (factor_ == 1 && f != 1) baseScale_ = transform().localScale();
    factor_ = f;
    transform().setLocalScale(baseScale_ * f);
}

void Button::showLook(bool pressed) {
    Graphic* g = targetGraphic.get();
    switch (transition) {
        case Transition::Scale: {
            const float target = pressed ? pressedScale : 1.0f;
            // Restarts only when the target changes, and from the current factor, so a release in
            // mid-press neither jumps nor resets the clock every frame.
            if (target != to_) {
                from_ = factor_;
                to_ = target;
                elapsed_ = 0;
                duration_ = pressed ? kPressSeconds : kReleaseSeconds;
                overshoot_ = !pressed;
            }
            break;
        }
        case Transition::ColorTint:
            if (g) g->tint = !interactable ? disabledColor : pressed ? pressedColor : Color::white();
            break;
        case Transition::SpriteSwap:
            if (auto* img = dynamic_cast<Image*>(g)) {
                // swapped_ lets the normal sprite be saved once; a second save while held would
                // store the pressed sprite as the normal one.
                if (pressed && !swapped_ && pressedSprite) {
                    normalSprite_ = img->sprite;
                    img->sprite = pressedSprite;
                    swapped_ = true;
                } else if (!pressed && swapped_) {
                    img->sprite = normalSprite_;
                    swapped_ = false;
                }
            }
            break;
        case Transition::None: break;
    }
}

void Button::update() {
    showLook(isPressed() && interactable);
    if (factor_ == to_) return;
    elapsed_ += context().time().unscaledDeltaTime();
    const float t = duration_ > 0 ? std::min(elapsed_ / duration_, 1.0f) : 1.0f;
    // The last step assigns to_ itself, so the equality test above ends the animation.
    setScaleFactor(t >= 1 ? to_ : lerpf(from_, to_, overshoot_ ? outBack(t) : outQuad(t)));
}

void Button::onDisable() {
    held_ = inside_ = false;
    if (factor_ != 1) setScaleFactor(1);
    // With both ends at 1, update() has no animation to resume when the button is enabled again.
    from_ = to_ = 1;
    if (transition == Transition::ColorTint)
        if (Graphic* g = targetGraphic.get()) g->tint = Color::white();
    if (swapped_)
        if (auto* img = dynamic_cast<Image*>(targetGraphic.get())) img->sprite = normalSprite_;
    swapped_ = false;
}

void Button::dumpFields(nlohmann::json& out) const {
    out["interactable"] = interactable;
    out["pressed"] = isPressed();
    out["listeners"] = onClick.size();
}

}  // namespace engine
