#include "game/animation/TouchManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/input/Input.h"
#include "game/animation/TouchSpriteRenderer.h"

std::vector<ITouchOnGameScene*> TouchManager::Objs;

void TouchManager::Add(ITouchOnGameScene* obj) {
    if (obj && std::find(Objs.begin(), Objs.end(), obj) == Objs.end()) Objs.push_back(obj);
}

void TouchManager::Dispose(ITouchOnGameScene* obj) { std::erase(Objs, obj); }

namespace {

/// Calls `fn` on each entry of a snapshot that is still listed when its turn comes:
/// entries add and remove themselves while they are called.
template <typename Fn>
void forEachEntry(Fn fn) {
    const std::vector<ITouchOnGameScene*> snapshot = TouchManager::Objs;
    for (ITouchOnGameScene* e : snapshot)
        if (std::find(TouchManager::Objs.begin(), TouchManager::Objs.end(), e) != TouchManager::Objs.end()) fn(e);
}

}  // namespace

void TouchManager::OnDrag(engine::Vec2 screenPos) {
    engine::Camera* camera = TargetCamera ? TargetCamera.get() : engine::Camera::main(context());
    if (!camera) return;
    const engine::Vec3 world = camera->screenToWorld(screenPos);
    forEachEntry([&](ITouchOnGameScene* e) { e->Move({world.x, world.y, 0}); });
}

void TouchManager::OnEndDrag() {
    forEachEntry([](ITouchOnGameScene* e) { e->MoveEnd(); });
}

bool TouchManager::pointerPosition(engine::Vec2& out) const {
    const engine::Input* input = context().service<engine::Input>();
    if (!input) return false;
    if (input->touchCount() > 0) out = input->getTouch(0).position;
    else out = input->mousePosition();
    return true;
}

void TouchManager::onPointerDown() {
    engine::Vec2 p;
    if (!pointerPosition(p)) return;
    dragging_ = true;
    lastPointer_ = p;
}

void TouchManager::update() {
    engine::Vec2 p;
    if (!dragging_ || !pointerPosition(p) || p == lastPointer_) return;
    lastPointer_ = p;
    OnDrag(p);
}

void TouchManager::onPointerUp() {
    if (!dragging_) return;
    dragging_ = false;
    OnEndDrag();
}

void TouchManager::onDisable() {
    // A drag cut short still ends, so nothing stays picked up.
    onPointerUp();
}

void TouchManager::onDestroy() {
    Objs.clear();
    // The sprites may have left the list before the drag ended: none stays picked up.
    TouchSpriteRenderer::IsTouched = false;
}

void TouchManager::dumpFields(nlohmann::json& out) const {
    out["entries"] = Objs.size();
    out["dragging"] = dragging_;
}
