#include "game/animation/UiObjectCopy.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

engine::GameObject* UiObjectCopy::Instantiate(engine::GameObject* original, engine::GameObject* parent) {
    if (!original) return nullptr;
    auto* copy = engine::GameObject::create(original->context(), original->name(), parent);
    // Inactive while it is put together, so nothing wakes up half-built.
    copy->setActive(false);
    copy->setTag(original->tag());
    const engine::Transform& from = original->transform();
    engine::Transform& to = copy->transform();
    to.setLocalPosition(from.localPosition());
    to.setLocalScale(from.localScale());
    to.setLocalRotation(from.localRotation());

    for (const auto& c : original->components()) {
        if (auto* r = dynamic_cast<engine::RectLayout*>(c.get())) {
            auto* nr = copy->addComponent<engine::RectLayout>();
            nr->anchorMin = r->anchorMin;
            nr->anchorMax = r->anchorMax;
            nr->pivot = r->pivot;
            nr->sizeDelta = r->sizeDelta;
            nr->setEnabled(r->enabled());
            nr->setAnchoredPosition(r->anchoredPosition());
        } else if (auto* img = dynamic_cast<engine::Image*>(c.get())) {
            auto* ni = copy->addComponent<engine::Image>(img->sprite);
            ni->color = img->color;
            ni->tint = img->tint;
            ni->raycastTarget = img->raycastTarget;
            ni->preserveAspect = img->preserveAspect;
            ni->sliced = img->sliced;
            ni->setEnabled(img->enabled());
        } else {
            engine::Log::warning("copy of '" + original->name() + "' leaves out its " + c->typeName());
        }
    }
    for (engine::GameObject* child : original->children()) Instantiate(child, copy);
    copy->setActive(original->activeSelf());
    return copy;
}
