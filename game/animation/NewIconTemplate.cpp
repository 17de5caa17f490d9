#include "game/animation/NewIconTemplate.h"

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "game/animation/NewIconCreator.h"

namespace {
/// Layout units; the picture's own size.
constexpr engine::Vec2 kIconSize{44, 44};
/// The point of the badge on the corner: most of it over the button, a little outside.
constexpr engine::Vec2 kIconPivot{0.75f, 0.75f};
}  // namespace

void registerNewIconTemplate(engine::PrefabRegistry& prefabs) {
    prefabs.add(NewIconCreator::RESOURCE_NAME, [](engine::GameObject* parent) {
        auto* o = engine::GameObject::create(parent ? parent->context() : engine::Context::current(), "NewIcon", parent);
        o->setTag(NewIconCreator::TAG);
        // Set as fields, not through anchor(): the instance's local position is reset by the
        // template's instantiate, and the anchors must then still put it on the corner.
        auto& layout = engine::RectLayout::of(o);
        layout.anchorMin = layout.anchorMax = {1, 1};
        layout.pivot = kIconPivot;
        layout.sizeDelta = kIconSize;
        auto* image = o->addComponent<engine::Image>(o->context().resources().load<engine::Sprite>(NewIconCreator::RESOURCE_NAME));
        image->raycastTarget = false;  // the button under it keeps its clicks
        return o;
    });
}
