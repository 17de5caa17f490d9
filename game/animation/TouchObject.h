#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"

/// A draggable object: the parent follows the finger, the child is what is seen and is
/// lifted above the finger while held.
class TouchObject : public engine::Component {
public:
    static constexpr float MOVE_DURATION = 0.3f;
    static constexpr engine::Vec3 LIFT_POSITION{0, 1.2f, 0};

    /// Null transforms mean this object and its first child.
    TouchObject(engine::Transform* trParent = nullptr, engine::Transform* trChild = nullptr)
        : TrParent(trParent), TrChild(trChild) {}

    engine::Transform* TrParent;
    engine::Transform* TrChild;
    /// The parent's world position and the child's scale when created.
    engine::Vec3 StartPos;
    engine::Vec3 DefaultScale{1, 1, 1};

    void Move(engine::Vec3 pos);
    /// Lifts the child above the finger at full size.
    void StartBefore();
    /// Sends everything back where it started.
    void CantSetObj();

    std::string typeName() const override { return "TouchObject"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;

private:
    void killMoves();
    bool canTween() const;

    engine::tween::TweenHandle childMove_, childScale_, parentMove_;
};
