/*
 * Animates the pointing hand with a looping tween sequence over position and alpha. awake works
 * out the offsets that every later position goes through, startDisplay rebuilds the loop when its
 * ends have changed or it is not running, and stopDisplay swaps it for a single fade. The loop and
 * that fade both write the renderer's alpha, so starting one kills the other.
 */
#include "game/tutorial/TutorialHand.h"

#include <nlohmann/json.hpp>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace Assets::Scripts::GameSean {

namespace tween = engine::tween;

void TutorialHand::awake() {
    if (spriteRenderer) {
        const engine::Vec3 scale = transform().lossyScale();
        const engine::Vec2 size = spriteRenderer->drawSize();
        // Moves the picture so that the fingertip, not the centre, meets the point. With a drawn
        // size of 2 by 2, scale 1 and ratio -0.25, the offsets are 0.5 and -1: the picture shifts
        // right and hangs below the point.
        offsetX = -(size.x * scale.x * offsetXRatio);
        offsetY = -(size.y * scale.y) / 2;
    }
    setPosition(startPos);
    setAlpha(0);
}

tween::TweenHandle TutorialHand::fadeTo(float alpha, float seconds) {
    engine::SpriteRenderer* r = spriteRenderer;
    return tween::to<float>([r] { return r->color.a; }, [r](float a) { r->color.a = a; }, alpha, seconds)
        .link(*r)
        .setTarget(r);
}

void TutorialHand::startDisplay() {
    // Step 2 points from the same slot as step 1 but at another square: only the same
    // start and end together mean that this glide is already running.
    if (state == STATE::ACTIVE && Controller.isActive() && CurrentStartPos == startPos && CurrentEndPos == endPos)
        return;
    state = STATE::ACTIVE;
    CurrentStartPos = startPos;
    CurrentEndPos = endPos;
    setPosition(startPos);
    setAlpha(0);
    // A fade-out still running from stopDisplay would pull the new glide's alpha towards 0.
    Controller.kill();
    fadeOut_.kill();
    if (!spriteRenderer) return;
    Controller = tween::sequence();
    // One round takes 2.5 s: 0.2 waiting, 2.0 gliding with the 0.3 fade-in joined to its start,
    // then 0.3 fading out at the target.
    Controller.appendInterval(START_DELAY)
        .append(fadeTo(1, FADE_DURATION).from(0.0f))
        .join(tween::localMove(transform(), withOffsets(endPos), GLIDE_DURATION)
                  .from(withOffsets(startPos))
                  .setEase(tween::Ease::OutQuad))
        .append(fadeTo(0, FADE_DURATION))
        .setLoops(-1, tween::LoopType::Restart)
        .link(*this);
}

void TutorialHand::stopDisplay() {
    if (state == STATE::DISABLE) return;
    state = STATE::DISABLE;
    Controller.kill();
    // Starts from whatever alpha the killed glide left, so the hand does not jump.
    if (spriteRenderer) fadeOut_ = fadeTo(0, FADE_DURATION);
}

void TutorialHand::setPosition(engine::Vec3 pos) { transform().setLocalPosition(withOffsets(pos)); }

void TutorialHand::setAlpha(float alpha) {
    if (spriteRenderer) spriteRenderer->color.a = alpha;
}

float TutorialHand::alpha() const { return spriteRenderer ? spriteRenderer->color.a : 0; }

void TutorialHand::dumpFields(nlohmann::json& out) const {
    out["state"] = static_cast<int>(state);
    out["alpha"] = alpha();
    out["startPos"] = {startPos.x, startPos.y};
    out["endPos"] = {endPos.x, endPos.y};
    out["offsetX"] = offsetX;
    out["offsetY"] = offsetY;
}

}  // namespace Assets::Scripts::GameSean
