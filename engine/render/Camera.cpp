/*
 * Chooses the main camera and converts between world units and pixels. The conversions share one
 * model: the camera's position lands on the centre of pixelRect, and the rectangle's height spans
 * 2 * size world units. Screen coordinates have y up, while worldToFrame flips y for drawing.
 */
#include "engine/render/Camera.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"

namespace engine {

Camera* Camera::main() { return main(Context::current()); }

Camera* Camera::main(const Context& ctx) {
    Camera* first = nullptr;
    for (GameObject* root : ctx.roots())
        for (Camera* c : root->getComponentsInChildren<Camera>()) {
            if (!c->isActiveAndEnabled()) continue;
            // A tagged camera wins even when an untagged one was met earlier, so the search goes
            // on after first is set.
            if (c->gameObject()->tag() == "MainCamera") return c;
            if (!first) first = c;
        }
    return first;
}

Rect Camera::pixelRect() const { return pixelRect(ScreenGeometry::of(context())); }

Rect Camera::pixelRect(const ScreenGeometry& g) const {
    if (fillsFrame) return {0, 0, static_cast<float>(g.width), static_cast<float>(g.height)};
    const Rect& a = g.gameArea;
    return {a.x + viewport.x * a.w, a.y + viewport.y * a.h, viewport.w * a.w, viewport.h * a.h};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.h > 0 ? r.w / r.h : 1.0f;
}

float Camera::pixelsPerUnit() const {
    const Rect r = pixelRect();
    return size > 0 ? r.h / (2 * size) : 0.0f;
}

Vec3 Camera::screenToWorld(Vec2 screen) const {
    const Rect r = pixelRect();
    const float ppu = pixelsPerUnit();
    const Vec3 p = transform().position();
    // Without a usable scale the division below is impossible, so the camera's own x and y are
    // returned.
    if (ppu <= 0) return {p.x, p.y, 0};
    return {p.x + (screen.x - (r.x + r.w / 2)) / ppu, p.y + (screen.y - (r.y + r.h / 2)) / ppu, 0};
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    const Rect r = pixelRect();
    const float ppu = pixelsPerUnit();
    const Vec3 p = transform().position();
    return {r.x + r.w / 2 + (world.x - p.x) * ppu, r.y + r.h / 2 + (world.y - p.y) * ppu, world.z};
}

Affine2 Camera::worldToFrame(const ScreenGeometry& g) const {
    const Rect r = pixelRect(g);
    // Worked out from the given geometry, because pixelsPerUnit reads the context's.
    const float ppu = size > 0 ? r.h / (2 * size) : 0.0f;
    const Vec3 p = transform().position();
    // With a full-frame rectangle 1000 pixels high, size 5 and the camera at y = 0, ppu is 100,
    // and a point at y = 1 lands at -100 + 500 = 400, above the centre.
    return {ppu, 0, 0, -ppu, r.x + r.w / 2 - p.x * ppu, static_cast<float>(g.height) - (r.y + r.h / 2) + p.y * ppu};
}

void Camera::dumpFields(nlohmann::json& out) const {
    out["size"] = size;
    out["viewport"] = {viewport.x, viewport.y, viewport.w, viewport.h};
    out["backgroundColor"] = {backgroundColor.r, backgroundColor.g, backgroundColor.b, backgroundColor.a};
    out["clearFlags"] = clearFlags == ClearFlags::SolidColor ? "SolidColor" : "Nothing";
    out["depth"] = depth;
    if (fillsFrame) out["fillsFrame"] = true;
}

}  // namespace engine
