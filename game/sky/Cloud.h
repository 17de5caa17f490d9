#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class SpriteRenderer;
class Transform;
}

/// A cloud drifting from left to right across the sky at a slow speed drawn anew for
/// each crossing. It enters and leaves fully hidden: a crossing starts half a cloud
/// left of the given point and ends half a cloud right of the given end.
class Cloud : public engine::Component {
public:
    static constexpr float ANIM_SPEED_START = 0.05f;
    static constexpr float ANIM_SPEED_END = 0.1f;

    engine::SpriteRenderer* Render = nullptr;
    engine::Transform* Tr = nullptr;
    /// Half the drawn width in world units, taken when the cloud wakes.
    float MySizeXHerf = 0;
    float AnimeSpeed = 0;
    bool IsPlaying = false;
    float EndPosX = 0;
    engine::Event<Cloud*> OnMoveEnd;

    /// From where it stands to `endPosX` (plus half its width).
    void Move(float endPosX);
    /// From half a cloud left of `startPos` to `endPosX` (plus half its width).
    void Move(engine::Vec3 startPos, float endPosX);
    /// At once; a colour change under way stops.
    void SetColor(engine::Color colour);
    /// The whole colour, alpha included, linearly.
    void ChangeColor(engine::Color colour, float duration);
    void ChangeAlpha(float alpha, float duration);

    std::string typeName() const override { return "Cloud"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void update() override;

private:
    void begin(float endPosX);
    engine::tween::TweenHandle colorTween_;
};
