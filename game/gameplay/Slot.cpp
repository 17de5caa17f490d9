/*
 * Computes the slot's touch area once, in awake, and reports its state for dumps.
 */
#include "game/gameplay/Slot.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Assets::Scripts::GameSean {

void Slot::awake() {
    engine::Vec3 p = transform().localPosition();
    engine::Vec2 size{0, 0};
    if (auto* r = gameObject()->getComponent<engine::SpriteRenderer>()) {
        engine::Vec3 s = transform().lossyScale();
        size = {r->drawSize().x * s.x, r->drawSize().y * s.y};
    }
    // The position is the centre: at (0, -3) with size 2 by 2 the rect starts at (-1, -4). Without
    // a sprite the size is zero and isCollide never matches.
    rect = {p.x - size.x / 2, p.y - size.y / 2, size.x, size.y};
}

void Slot::dumpFields(nlohmann::json& out) const {
    out["rect"] = {rect.x, rect.y, rect.w, rect.h};
    out["hasBlock"] = static_cast<bool>(block);
}

}  // namespace Assets::Scripts::GameSean
