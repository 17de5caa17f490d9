#include "game/animation/TouchSpriteRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/animation/TouchManager.h"

bool TouchSpriteRenderer::IsTouched = false;

void TouchSpriteRenderer::start() {
    const engine::SpriteRenderer* renderer = gameObject()->getComponent<engine::SpriteRenderer>();
    const engine::Vec2 size = renderer ? renderer->drawSize() : engine::Vec2{};
    const engine::Vec3 p = transform().position();
    const engine::Vec3 s = transform().lossyScale();
    TopLeft = {p.x - size.x / 2 * s.x, p.y + size.y / 2 * s.y};
    BottomRight = {p.x + size.x / 2 * s.x, p.y - size.y / 2 * s.y};
}

void TouchSpriteRenderer::onEnable() { TouchManager::Add(this); }

void TouchSpriteRenderer::onDisable() { TouchManager::Dispose(this); }

bool TouchSpriteRenderer::CheckInSprite(engine::Vec3 pos) const {
    return pos.x >= TopLeft.x && pos.x <= BottomRight.x && pos.y <= TopLeft.y && pos.y >= BottomRight.y;
}

void TouchSpriteRenderer::Move(engine::Vec3 pos) {
    if (IsTouched || !CheckInSprite(pos)) return;
    IsTouched = true;
    OnTocuh.invoke();
}

void TouchSpriteRenderer::MoveEnd() { IsTouched = false; }

void TouchSpriteRenderer::dumpFields(nlohmann::json& out) const {
    out["TopLeft"] = {TopLeft.x, TopLeft.y};
    out["BottomRight"] = {BottomRight.x, BottomRight.y};
    out["IsTouched"] = IsTouched;
}
