/*
 * Rebuilds a frame's three draw lists by walking the object tree depth first, then sorting each
 * list. The walk appends in tree order and the sorts are stable, so equal keys keep that order.
 * The lists hold plain pointers, so they must be collected again once objects or components go
 * away.
 */
#include "engine/render/SceneDrawList.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenLayer.h"

namespace engine {

void SceneDrawList::collect(const Context& ctx) {
    cameras_.clear();
    items_.clear();
    layers_.clear();
    for (GameObject* root : ctx.roots()) visit(root, Affine2{}, false);
    std::stable_sort(cameras_.begin(), cameras_.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    auto byOrder = [](const Item& a, const Item& b) { return a.renderer->sortingOrder < b.renderer->sortingOrder; };
    // Most frames are already in order; the check costs less than the sort.
    if (!std::is_sorted(items_.begin(), items_.end(), byOrder)) std::stable_sort(items_.begin(), items_.end(), byOrder);
    std::stable_sort(layers_.begin(), layers_.end(),
                     [](ScreenLayer* a, ScreenLayer* b) { return a->layerOrder() < b->layerOrder(); });
}

// `inLayer` speaks of the ancestors only: a renderer on the layer's own object still joins the
// world, whatever the component order, and only its children are cut off.
void SceneDrawList::visit(GameObject* o, const Affine2& parent, bool inLayer) {
    // An inactive object hides its whole subtree, layers included.
    if (!o->activeSelf()) return;
    const Affine2 m = inLayer ? Affine2{} : parent * Affine2::local(o->transform());
    bool layerHere = false;
    for (const auto& c : o->components()) {
        Component* comp = c.get();
        if (auto* layer = dynamic_cast<ScreenLayer*>(comp)) {
            // Set even for a layer that is not drawn now, so its children do not slip into the
            // world while it is disabled.
            layerHere = true;
            if (layer->drawsAsLayer()) layers_.push_back(layer);
            continue;
        }
        if (inLayer || !comp->isActiveAndEnabled()) continue;
        if (auto* cam = dynamic_cast<Camera*>(comp)) cameras_.push_back(cam);
        else if (auto* r = dynamic_cast<Renderer*>(comp)) items_.push_back({r, m});
    }
    for (std::size_t i = 0; i < o->childCount(); ++i) visit(o->child(i), m, inLayer || layerHere);
}

}  // namespace engine
