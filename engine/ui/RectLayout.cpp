/*
 * Computes rectangles from anchors and keeps the transform's local position in step with them.
 * Sizes are worked out on request by climbing through the parents, while positions are written by
 * apply(), which remembers the reference and position it last used. Code that changes anchors or
 * the anchored position calls apply() before and after the change.
 */
#include "engine/ui/RectLayout.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Affine2.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectLayout& RectLayout::of(GameObject* o) {
    if (auto* r = o->getComponent<RectLayout>()) return *r;
    return *o->addComponent<RectLayout>();
}

// Together with rect() this climbs the hierarchy until it meets a root canvas or a parent without
// a rectangle.
Rect RectLayout::parentRect() const {
    const GameObject* parent = gameObject()->parent();
    if (!parent) return {};
    if (const Canvas* c = parent->getComponent<Canvas>(); c && c->isRootCanvas()) return c->rect();
    if (const RectLayout* r = parent->getComponent<RectLayout>()) return r->rect();
    // An object without a rectangle gives its children a point at its origin.
    return {};
}

Rect RectLayout::rectIn(Rect p) const {
    // A parent 800 wide with anchors 0.25 to 0.75 and sizeDelta 20 gives 420; with pivot 0.5 the
    // rectangle then starts at x = -210.
    const float w = p.w * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    const float h = p.h * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

Rect RectLayout::rect() const {
    if (const Canvas* c = gameObject()->getComponent<Canvas>(); c && c->isRootCanvas()) return c->rect();
    return rectIn(parentRect());
}

Vec2 RectLayout::referenceIn(Rect p) const {
    return {p.x + p.w * lerpf(anchorMin.x, anchorMax.x, pivot.x), p.y + p.h * lerpf(anchorMin.y, anchorMax.y, pivot.y)};
}

void RectLayout::apply(Rect parent) {
    if (const Canvas* c = gameObject()->getComponent<Canvas>(); c && c->isRootCanvas()) return;  // the canvas places itself
    const Vec3 lp = transform().localPosition();
    const Vec2 current{lp.x, lp.y};
    // A position other than the one last written means the transform was moved directly. With
    // reference 100 and offset 20 the last written position is 120; if a tween sets 150, the
    // offset becomes 50 and is kept when the reference moves.
    if (!(current == appliedLocal_)) anchoredPosition_ = current - appliedReference_;
    const Vec2 ref = referenceIn(parent);
    const Vec2 next = ref + anchoredPosition_;
    if (!(next == current)) transform().setLocalPosition({next.x, next.y, lp.z});
    appliedReference_ = ref;
    appliedLocal_ = next;
}

void RectLayout::placePivotAt(Vec2 p, Rect parent) {
    // The first apply() takes in any direct move. Without it the second would see a changed
    // transform and overwrite the offset set in between. The setters below follow the same order.
    apply(parent);
    anchoredPosition_ = p - referenceIn(parent);
    apply(parent);
}

Vec2 RectLayout::anchoredPosition() {
    // Reading can move the object: apply() also brings it in line with the parent's present
    // rectangle.
    apply(parentRect());
    return anchoredPosition_;
}

void RectLayout::setAnchoredPosition(Vec2 p) {
    const Rect parent = parentRect();
    apply(parent);
    anchoredPosition_ = p;
    apply(parent);
}

void RectLayout::stretch() {
    const Rect parent = parentRect();
    apply(parent);
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition_ = {0, 0};
    apply(parent);
}

void RectLayout::anchor(Vec2 at, Vec2 size, Vec2 position) {
    const Rect parent = parentRect();
    apply(parent);
    anchorMin = anchorMax = at;
    sizeDelta = size;
    anchoredPosition_ = position;
    apply(parent);
}

Rect RectLayout::worldRect() const {
    const Rect r = rect();
    const Affine2 m = Affine2::world(transform());
    const Vec2 corners[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x + r.w, r.y + r.h}),
                             m.apply({r.x, r.y + r.h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectLayout::screenRect() const {
    const Rect w = worldRect();
    const Canvas* c = canvas();
    if (!c) return w;
    const Vec2 a = c->canvasToScreen({w.x, w.y}), b = c->canvasToScreen({w.x + w.w, w.y + w.h});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

Canvas* RectLayout::canvas() const {
    Canvas* c = gameObject()->getComponentInParent<Canvas>();
    return c ? c->rootCanvas() : nullptr;
}

void RectLayout::dumpFields(nlohmann::json& out) const {
    out["anchorMin"] = {anchorMin.x, anchorMin.y};
    out["anchorMax"] = {anchorMax.x, anchorMax.y};
    out["pivot"] = {pivot.x, pivot.y};
    out["sizeDelta"] = {sizeDelta.x, sizeDelta.y};
    const Vec3 lp = transform().localPosition();
    const Vec2 current{lp.x, lp.y};
    // Works out the offset apply() would take over, without changing anything, as a dump should
    // not move objects.
    const Vec2 ap = current == appliedLocal_ ? anchoredPosition_ : current - appliedReference_;
    out["anchoredPosition"] = {ap.x, ap.y};
}

}  // namespace engine
