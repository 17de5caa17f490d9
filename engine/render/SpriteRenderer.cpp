/*
 * Places a sprite's rectangle around its pivot in local space, then passes it to the sliced or the
 * simple drawing with the combined world and view transform.
 */
#include "engine/render/SpriteRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/render/SpriteDraw.h"

namespace engine {

Vec2 SpriteRenderer::drawSize() const {
    if (size) return *size;
    return sprite ? sprite->worldSize() : Vec2{};
}

void SpriteRenderer::draw(const WorldView& view, const Affine2& world) {
    if (!sprite) return;
    const Vec2 s = drawSize();
    Rect local{-sprite->pivot.x * s.x, -sprite->pivot.y * s.y, s.x, s.y};
    // Mirrors about the pivot: width 4 with pivot 0.25 spans -1 to 3, and becomes -3 to 1.
    if (flipX) local.x = -(local.x + local.w);
    if (flipY) local.y = -(local.y + local.h);
    const Affine2 m = view.worldToFrame * world;
    // Slicing takes no flip arguments, so a flipped sprite is stretched whole even with a border.
    if (size && sprite->hasBorder() && !flipX && !flipY)
        sprite_draw::sliced(view.painter, *sprite, m, local, 1.0f / Sprite::kReferencePixelsPerUnit, color);
    else
        sprite_draw::simple(view.painter, sprite.get(), m, local, color, flipX, flipY);
}

void SpriteRenderer::dumpFields(nlohmann::json& out) const {
    Renderer::dumpFields(out);
    out["sprite"] = sprite ? sprite->path() : "";
    out["color"] = {color.r, color.g, color.b, color.a};
    if (flipX) out["flipX"] = true;
    if (flipY) out["flipY"] = true;
    if (size) out["size"] = {size->x, size->y};
}

}  // namespace engine
