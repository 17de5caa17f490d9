#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/animation/ITouchOnGameScene.h"

/// A sprite that a drag can pick up. Its rectangle is taken when it starts, from the
/// sprite renderer on its object (drawn size), its position and its scale. Only one
/// sprite is picked up per drag: the flag is shared by all of them.
class TouchSpriteRenderer : public engine::Component, public ITouchOnGameScene {
public:
    static bool IsTouched;

    /// Picked up by a drag.
    engine::Event<> OnTocuh;
    /// World corners: x left, y top, and x right, y bottom.
    engine::Vec2 TopLeft;
    engine::Vec2 BottomRight;

    void Move(engine::Vec3 pos) override;
    void MoveEnd() override;
    /// Whether `pos` lies in the rectangle, borders included.
    bool CheckInSprite(engine::Vec3 pos) const;

    std::string typeName() const override { return "TouchSpriteRenderer"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;
};
