/*
 * Pulses a sprite by alternating two timed states in update. startPulse enters the cycle, and
 * stopDisplay hides the sprite and sets NONE, which makes update return early. A full pulse takes
 * twice FADE_DURATION.
 */
#include "game/tutorial/TutorialMarker.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/render/SpriteRenderer.h"

namespace Assets::Scripts::GameSean {

void TutorialMarker::awake() { setAlpha(0); }

void TutorialMarker::update() {
    if (state == STATE::NONE) return;
    stateTime += context().time().deltaTime();
    if (state == STATE::FADING_IN) {
        if (stateTime < FADE_DURATION) {
            // With a duration of 1 s, a stateTime of 0.25 gives alpha 0.25 here and 0.75 in the
            // fade-out.
            setAlpha(stateTime / FADE_DURATION);
            return;
        }
        setAlpha(1);
        state = STATE::FADING_OUT;
    } else {
        if (stateTime < FADE_DURATION) {
            setAlpha(1 - stateTime / FADE_DURATION);
            return;
        }
        setAlpha(0);
        state = STATE::FADING_IN;
    }
    // Reached only when a phase ends. Time beyond the end is dropped, so a phase that ends at 1.03
    // s starts the next at 0, and a frame changes phase at most once.
    stateTime = 0;
}

void TutorialMarker::setType(int type) {
    if (type < 0 || type >= static_cast<int>(sprites.size())) return;
    type_ = type;
    if (spriteRenderer) spriteRenderer->sprite = sprites[static_cast<std::size_t>(type)];
}

void TutorialMarker::setAlpha(float alpha) {
    if (spriteRenderer) spriteRenderer->color.a = alpha;
}

float TutorialMarker::alpha() const { return spriteRenderer ? spriteRenderer->color.a : 0; }

void TutorialMarker::startPulse() {
    setAlpha(0);
    state = STATE::FADING_IN;
    stateTime = 0;
}

void TutorialMarker::stopDisplay() {
    setAlpha(0);
    state = STATE::NONE;
}

void TutorialMarker::dumpFields(nlohmann::json& out) const {
    out["state"] = static_cast<int>(state);
    out["type"] = type_;
    out["alpha"] = alpha();
    out["stateTime"] = stateTime;
}

}  // namespace Assets::Scripts::GameSean
