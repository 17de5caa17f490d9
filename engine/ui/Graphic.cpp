/*
 * Gives drawn UI components their default behaviour: a rectangle is ensured on waking, and the hit
 * test covers that whole rectangle unless a subclass overrides it.
 */
#include "engine/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/RectLayout.h"

namespace engine {

void Graphic::awake() { RectLayout::of(gameObject()); }

RectLayout* Graphic::rectLayout() const { return gameObject()->getComponent<RectLayout>(); }

std::shared_ptr<Sprite> Graphic::prepareAhead(Display&, float) const { return nullptr; }

bool Graphic::hitTest(Vec2 local) const {
    // Without a RectLayout no point counts as a hit.
    const RectLayout* r = rectLayout();
    return r && r->rect().contains(local);
}

void Graphic::dumpFields(nlohmann::json& out) const {
    out["color"] = {color.r, color.g, color.b, color.a};
    out["raycastTarget"] = raycastTarget;
}

}  // namespace engine
