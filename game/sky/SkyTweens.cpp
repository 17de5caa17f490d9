/*
 * Builds linear tweens that write a sprite renderer's colour, either whole or its alpha alone,
 * through a raw pointer to the renderer they are linked to.
 */
#include "game/sky/SkyTweens.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace SkyTweens {

using engine::Color;
using engine::tween::Ease;
using engine::tween::TweenHandle;

TweenHandle color(engine::SpriteRenderer& r, Color to, float seconds, TweenHandle previous) {
    // Killed before the new tween exists, so the two never write in turn; keep the returned handle
    // to pass as `previous` next time.
    previous.kill();
    auto* p = &r;
    return engine::tween::to<Color>([p] { return p->color; }, [p](Color c) { p->color = c; }, to, seconds)
        .setEase(Ease::Linear)
        .link(r)
        .setTarget(p);
}

TweenHandle alpha(engine::SpriteRenderer& r, float to, float seconds, TweenHandle previous) {
    previous.kill();
    auto* p = &r;
    return engine::tween::to<float>([p] { return p->color.a; }, [p](float a) { p->color.a = a; }, to, seconds)
        .setEase(Ease::Linear)
        .link(r)
        .setTarget(p);
}

}  // namespace SkyTweens
