/*
 * Turns a tree of UI objects into layers that are laid out, drawn and hit-tested in canvas units.
 * The topmost canvas owns the scale and the layout; canvases below it forward those questions to
 * it. Drawing and raycasting share one tree walk, so they visit the same objects in the same
 * order. Layout has a walk of its own that also enters canvases drawn as separate layers.
 */
#include "engine/ui/Canvas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectLayout.h"

namespace engine {
namespace {

// A child with a canvas of its own that is switched off or draws as its own layer is
// not part of this canvas's drawing.
bool separateCanvas(const GameObject* o) {
    const Canvas* c = o->getComponent<Canvas>();
    return c && (!c->enabled() || c->overrideSorting);
}

// Visits an object before its children and carries the accumulated matrix down, so later visits
// lie on top. The starting object is not tested itself: a canvas with overrideSorting can
// therefore walk its own tree while its parent's walk skips it.
template <typename Fn>
void walk(GameObject* o, const Affine2& m, Fn& fn) {
    fn(o, m);
    for (std::size_t i = 0; i < o->childCount(); ++i) {
        GameObject* child = o->child(i);
        if (!child->activeSelf() || separateCanvas(child)) continue;
        walk(child, m * Affine2::local(child->transform()), fn);
    }
}

// Works from the top down, because each object's rectangle is the input for its children. An
// object without a RectLayout hands an empty rectangle on to them.
void layoutObject(GameObject* o, Rect parentRect) {
    if (!o->activeSelf()) return;
    Rect own{};
    if (RectLayout* r = o->getComponent<RectLayout>()) {
        r->apply(parentRect);
        own = r->rectIn(parentRect);
    }
    // The group arranges the children before the loop descends, so their own layouts run on what
    // it has set.
    if (auto* group = o->getComponent<HorizontalLayoutGroup>(); group && group->isActiveAndEnabled()) group->arrange(own);
    for (std::size_t i = 0; i < o->childCount(); ++i) layoutObject(o->child(i), own);
}

// Collects parents before children, which gives the tree order that layersInOrder() relies on for
// equal sorting orders.
void collectLayers(GameObject* o, std::vector<Canvas*>& out) {
    if (!o->activeSelf()) return;
    for (Canvas* c : o->getComponents<Canvas>())
        if (c->drawsAsLayer()) out.push_back(c);
    for (std::size_t i = 0; i < o->childCount(); ++i) collectLayers(o->child(i), out);
}

}  // namespace

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) return false;
    return true;
}

// Climbs to the very top without stopping, so the last canvas found wins, whether it is enabled or
// not.
Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (const Canvas* c = o->getComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

float Canvas::scaleFactor() const { return scaleFactor(ScreenGeometry::of(context())); }

float Canvas::scaleFactor(const ScreenGeometry& g) const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->scaleFactor(g);
    // At least 1 in each direction keeps the division and the logarithm below defined for a zero
    // or negative reference.
    const Vec2 ref{std::max(referenceResolution.x, 1.0f), std::max(referenceResolution.y, 1.0f)};
    const float lw = std::log2(g.gameArea.w / ref.x), lh = std::log2(g.gameArea.h / ref.y);
    // Blending the logarithms gives the geometric mean: width ratio 2 and height ratio 4 at match
    // 0.5 give exp2(1.5), about 2.83, where a plain average would give 3.
    return std::exp2(lerpf(lw, lh, clamp01(matchWidthOrHeight)));
}

// A game area of 750 x 1334 with the default reference and match 0 has scale 2, so the canvas is
// 375 x 667.
Vec2 Canvas::sizeFor(const ScreenGeometry& g) const {
    const float s = scaleFactor(g);
    return {g.gameArea.w / s, g.gameArea.h / s};
}

Vec2 Canvas::size() const { return sizeFor(ScreenGeometry::of(context())); }

Rect Canvas::rect() const {
    const Vec2 s = rootCanvas()->size();
    return {-s.x / 2, -s.y / 2, s.x, s.y};
}

// Both spaces have y up, so scale and offset are enough: at scale 2 with the game area at (0,
// 100), canvas point (10, 20) is screen point (20, 140).
Vec2 Canvas::canvasToScreen(Vec2 p) const {
    const ScreenGeometry g = ScreenGeometry::of(context());
    const float s = scaleFactor(g);
    return {g.gameArea.x + p.x * s, g.gameArea.y + p.y * s};
}

Vec2 Canvas::screenToCanvas(Vec2 p) const {
    const ScreenGeometry g = ScreenGeometry::of(context());
    const float s = scaleFactor(g);
    return {(p.x - g.gameArea.x) / s, (p.y - g.gameArea.y) / s};
}

void Canvas::onEnable() {
    if (isRootCanvas()) updateLayout();
}

void Canvas::updateLayout() { updateLayout(ScreenGeometry::of(context())); }

void Canvas::updateLayout(const ScreenGeometry& g) {
    Canvas* root = rootCanvas();
    if (root != this) {
        root->updateLayout(g);
        return;
    }
    const Vec2 s = sizeFor(g);
    Transform& t = transform();
    // Half the size puts the canvas's centre where its bottom left corner falls on the world
    // origin, e.g. (187.5, 333.5) for 375 x 667. Whatever position, scale or rotation was set on
    // the root is overwritten at each layout.
    t.setLocalPosition({s.x / 2, s.y / 2, 0});
    t.setLocalScale(1);
    t.setLocalRotation(0);
    const Rect own{-s.x / 2, -s.y / 2, s.x, s.y};
    GameObject* o = gameObject();
    if (auto* group = o->getComponent<HorizontalLayoutGroup>(); group && group->isActiveAndEnabled()) group->arrange(own);
    for (std::size_t i = 0; i < o->childCount(); ++i) layoutObject(o->child(i), own);
}

bool Canvas::drawsAsLayer() const {
    if (!isActiveAndEnabled()) return false;
    if (isRootCanvas()) return true;
    // A nested layer also needs its root switched on; otherwise an open list would stay on screen
    // after its interface was disabled.
    return overrideSorting && rootCanvas()->isActiveAndEnabled();
}

void Canvas::prepareLayer(const ScreenGeometry& g) {
    // Nested layers need no pass of their own, since the root's layout reaches them too.
    if (isRootCanvas()) updateLayout(g);
}

void Canvas::drawLayer(Painter& painter, const ScreenGeometry& g) {
    const float s = scaleFactor(g);
    // Flips y, because the frame counts it downwards. With frame height 1000, game area y 100 and
    // scale 2, canvas y 50 is 200 above the bottom and lands at 1000 - 200 = 800.
    const Affine2 canvasToFrame{s, 0, 0, -s, g.gameArea.x, static_cast<float>(g.height) - g.gameArea.y};
    auto draw = [&](GameObject* o, const Affine2& m) {
        const UiDraw ui{painter, canvasToFrame * m, s};
        for (Graphic* gr : o->getComponents<Graphic>())
            if (gr->isActiveAndEnabled()) gr->drawGraphic(ui);
    };
    // Starts from the world matrix, so a nested layer keeps the place its parents give it.
    walk(gameObject(), Affine2::world(transform()), draw);
}

std::vector<std::shared_ptr<Sprite>> Canvas::prepareTemplate(std::string_view path) {
    std::vector<std::shared_ptr<Sprite>> kept;
    Context& ctx = context();
    Display* display = ctx.service<Display>();
    if (!display) return kept;
    const float scale = scaleFactor(display->geometry());
    // Inactive, nothing built under it wakes: no behaviour starts, nothing is drawn or hit.
    GameObject* holder = GameObject::create(ctx, "PreparedAhead", gameObject());
    holder->setActive(false);
    RectLayout::of(holder).stretch();
    std::function<void(GameObject*)> prepare = [&](GameObject* o) {
        for (const Graphic* g : o->getComponents<Graphic>())
            if (auto sprite = g->prepareAhead(*display, scale)) kept.push_back(std::move(sprite));
        // Children switched off in the template are passed over together with everything below
        // them.
        for (std::size_t i = 0; i < o->childCount(); ++i)
            if (o->child(i)->activeSelf()) prepare(o->child(i));
    };
    try {
        if (GameObject* built = ctx.prefabs().instantiate(std::string(path), holder)) prepare(built);
    } catch (...) {
        // The holder must go on this path as well, or a failed build would leave it under the
        // canvas.
        ctx.destroyImmediate(holder);
        throw;
    }
    ctx.destroyImmediate(holder);
    // The objects are gone by now; these shared pointers are what the caller holds on to.
    return kept;
}

std::vector<Graphic*> Canvas::raycastAll(Vec2 screen) const {
    std::vector<Graphic*> hits;
    const Vec2 p = screenToCanvas(screen);
    auto test = [&](GameObject* o, const Affine2& m) {
        if (m.determinant() == 0) return;  // scaled to nothing: nothing to hit
        bool inverted = false;
        Vec2 local;
        for (Graphic* gr : o->getComponents<Graphic>()) {
            if (!gr->raycastTarget || !gr->isActiveAndEnabled()) continue;
            // The inverse is worked out at most once per object, and only if it has a graphic that
            // can be hit.
            if (!inverted) {
                local = m.inverse().apply(p);
                inverted = true;
            }
            if (gr->hitTest(local)) hits.push_back(gr);
        }
    };
    // Covers this canvas's own layer only; nested canvases with overrideSorting need a call of
    // their own.
    walk(gameObject(), Affine2::world(transform()), test);
    return hits;
}

std::vector<Canvas*> Canvas::layersInOrder(const Context& ctx) {
    std::vector<Canvas*> out;
    for (GameObject* root : ctx.roots()) collectLayers(root, out);
    // The sort has to be stable, or canvases with equal orders would lose their tree order.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void Canvas::dumpFields(nlohmann::json& out) const {
    out["sortingOrder"] = sortingOrder;
    if (overrideSorting) out["overrideSorting"] = true;
    out["referenceResolution"] = {referenceResolution.x, referenceResolution.y};
    out["matchWidthOrHeight"] = matchWidthOrHeight;
}

Vec2 worldToCanvas(const Camera& camera, Vec3 world, const Canvas& canvas) {
    const Vec3 screen = camera.worldToScreen(world);
    return canvas.screenToCanvas({screen.x, screen.y});
}

Vec3 canvasToWorld(const Camera& camera, Vec2 canvasPos, const Canvas& canvas) {
    Vec3 w = camera.screenToWorld(canvas.canvasToScreen(canvasPos));
    // The result is put on the plane z = 0, whatever depth the camera returned.
    w.z = 0;
    return w;
}

void placeOverWorld(GameObject& o, Vec3 world) {
    Vec3 at = world;
    auto* cam = Camera::main();
    auto* canvas = o.getComponentInParent<Canvas>();
    if (cam && canvas) {
        const Vec2 c = worldToCanvas(*cam, world, *canvas);
        at = {c.x, c.y, 0};
    }
    // Canvas space is the world space of UI objects, so the converted point can be set as a world
    // position unchanged.
    o.transform().setPosition(at);
}

}  // namespace engine
