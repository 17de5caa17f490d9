#pragma once
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/animation/ITouchOnGameScene.h"
#include "game/animation/TouchObject.h"
#include "game/animation/TouchSpriteRenderer.h"

/// Joins a touchable sprite to the object it drags: picking the sprite up lifts the
/// object, the drag moves it and the end of the drag sends it back. Owned by whoever
/// sets the pair up; going away it lets go of both.
class TouchObjectConnector : public ITouchOnGameScene {
public:
    explicit TouchObjectConnector(TouchSpriteRenderer* touchObj = nullptr) : TouchObj(touchObj) {}
    ~TouchObjectConnector() override;
    TouchObjectConnector(const TouchObjectConnector&) = delete;
    TouchObjectConnector& operator=(const TouchObjectConnector&) = delete;

    engine::Ref<TouchSpriteRenderer> TouchObj;
    engine::Ref<TouchObject> TargetObj;

    void SetTarget(TouchObject* targetObj);
    void Move(engine::Vec3 pos) override;
    void MoveEnd() override;
    /// Leaves the drag, stops listening to the sprite and sends the target back.
    void Dispose();

private:
    void OnTouch();
    void unsubscribe();

    std::optional<engine::Event<>::Token> token_;
};
