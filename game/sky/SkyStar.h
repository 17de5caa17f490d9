#pragma once
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class SpriteRenderer;
}

/// A star of the upper sky that fades in at night and out by day.
class SkyStar : public engine::Component {
public:
    engine::SpriteRenderer* Renderer = nullptr;

    /// To `targetAlpha` linearly over `duration`; a fade under way gives way to it.
    void Fade(float targetAlpha, float duration);

    std::string typeName() const override { return "SkyStar"; }

protected:
    void awake() override;

private:
    engine::tween::TweenHandle fade_;
};
