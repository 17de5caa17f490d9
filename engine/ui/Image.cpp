#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/render/SpriteDraw.h"
#include "engine/ui/RectLayout.h"

namespace engine {

void Image::drawGraphic(const UiDraw& ui) {
    const RectLayout* layout = rectLayout();
    if (!layout) return;
    Rect r = layout->rect();
    const Color c = drawColor();
    // Scaled down under the canvas's scale (growing in, shrinking out), the picture is still
    // rasterised for the canvas's scale, once for the whole animation.
    const float rest = ui.canvasScale;
    if (sprite && preserveAspect) {
        const Vec2 s = sprite->size();
        const float k = std::min(r.w / s.x, r.h / s.y);
        const float w = s.x * k, h = s.y * k;
        r = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
        sprite_draw::simple(ui.painter, sprite.get(), ui.toFrame, r, c, false, false, rest);
    } else if (sprite && sliced && sprite->hasBorder()) {
        sprite_draw::sliced(ui.painter, *sprite, ui.toFrame, r, 1.0f, c, rest);
    } else {
        sprite_draw::simple(ui.painter, sprite.get(), ui.toFrame, r, c, false, false, rest);
    }
}

void Image::dumpFields(nlohmann::json& out) const {
    Graphic::dumpFields(out);
    out["sprite"] = sprite ? sprite->path() : "";
    if (preserveAspect) out["preserveAspect"] = true;
}

}  // namespace engine
