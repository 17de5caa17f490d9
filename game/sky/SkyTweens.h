#pragma once
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class SpriteRenderer;
}

/// The sky's linear colour tweens on a sprite renderer, bound to it. Each replaces the
/// tween `previous` (killed where it stands) so one value has one tween at a time.
namespace SkyTweens {

engine::tween::TweenHandle color(engine::SpriteRenderer& r, engine::Color to, float seconds,
                                 engine::tween::TweenHandle previous);
engine::tween::TweenHandle alpha(engine::SpriteRenderer& r, float to, float seconds,
                                 engine::tween::TweenHandle previous);

}  // namespace SkyTweens
