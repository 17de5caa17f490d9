#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerHandler.h"
#include "game/animation/ITouchOnGameScene.h"

/// Hands drags over the user interface to the scene's touchable sprites as world
/// positions. It needs a raycast target under it (a transparent full-screen image) to
/// receive the pointer; every pointer move while held is a drag event, the release ends
/// the drag. OnDrag and OnEndDrag may also be called directly.
class TouchManager : public engine::Component, public engine::PointerHandler {
public:
    explicit TouchManager(engine::Camera* targetCamera = nullptr) : TargetCamera(targetCamera) {}

    /// Every entry a drag goes to, shared by the scene.
    static std::vector<ITouchOnGameScene*> Objs;
    static void Add(ITouchOnGameScene* obj);
    static void Dispose(ITouchOnGameScene* obj);

    /// Turns screen positions into world ones; the main camera when unset.
    engine::Ref<engine::Camera> TargetCamera;

    /// A drag event at a screen position (pixels, origin bottom left).
    void OnDrag(engine::Vec2 screenPos);
    void OnEndDrag();
    bool dragging() const { return dragging_; }

    void onPointerDown() override;
    void onPointerUp() override;

    std::string typeName() const override { return "TouchManager"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool pointerPosition(engine::Vec2& out) const;

    bool dragging_ = false;
    engine::Vec2 lastPointer_;
};
