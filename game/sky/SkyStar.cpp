/*
 * Fades a star's sprite opacity, passing the previous tween's handle along with each new fade;
 * without a renderer nothing happens.
 */
#include "game/sky/SkyStar.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/sky/SkyTweens.h"

void SkyStar::awake() {
    if (!Renderer) Renderer = gameObject()->getComponent<engine::SpriteRenderer>();
}

void SkyStar::Fade(float targetAlpha, float duration) {
    if (Renderer) fade_ = SkyTweens::alpha(*Renderer, targetAlpha, duration, fade_);
}
