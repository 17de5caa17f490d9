/*
 * Builds affine maps from Transforms; world recurses up the GameObject parents, each parent's map
 * multiplying from the left so that the child's applies first.
 */
#include "engine/render/Affine2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Affine2 Affine2::local(const Transform& t) {
    const Vec3 p = t.localPosition();
    const Vec3 s = t.localScale();
    return trs({p.x, p.y}, t.localRotation(), {s.x, s.y});
}

Affine2 Affine2::world(const Transform& t) {
    const GameObject* parent = t.gameObject()->parent();
    return parent ? world(parent->transform()) * local(t) : local(t);
}

}  // namespace engine
