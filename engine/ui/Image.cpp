#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/render/Display.h"
#include "engine/render/SpriteDraw.h"
#include "engine/ui/RectLayout.h"

namespace engine {

Rect Image::spriteRect(const Sprite* sp, Rect r) const {
    if (!sp || !preserveAspect) return r;
    const Vec2 s = sp->size();
    const float k = std::min(r.w / s.x, r.h / s.y);
    const float w = s.x * k, h = s.y * k;
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

void Image::drawGraphic(const UiDraw& ui) {
    const RectLayout* layout = rectLayout();
    if (!layout) return;
    const Rect r = spriteRect(sprite.get(), layout->rect());
    const Color c = drawColor();
    // Scaled down under the canvas's scale (growing in, shrinking out), the picture is still
    // rasterised for the canvas's scale, once for the whole animation.
    const float rest = ui.canvasScale;
    if (drawsSliced(sprite.get())) sprite_draw::sliced(ui.painter, *sprite, ui.toFrame, r, 1.0f, c, rest);
    else sprite_draw::simple(ui.painter, sprite.get(), ui.toFrame, r, c, false, false, rest);
}

std::shared_ptr<Sprite> Image::prepareAhead(Display& display, float canvasScale) const {
    if (!sprite || !rectLayout()) return nullptr;
    prepareAhead(display, canvasScale, *sprite);
    return sprite;
}

void Image::prepareAhead(Display& display, float canvasScale, const Sprite& other) const {
    const RectLayout* layout = rectLayout();
    if (!layout) return;
    const Rect r = spriteRect(&other, layout->rect());
    if (r.w <= 0 || r.h <= 0) return;
    // At rest the object's own scale is the canvas's, as drawGraphic rasterises for it.
    const Affine2 atRest{canvasScale, 0, 0, canvasScale, 0, 0};
    display.prepareScaled(other, drawsSliced(&other) ? sprite_draw::slicedScale(atRest, 1.0f, canvasScale)
                                                     : sprite_draw::simpleScale(other, atRest, r, canvasScale));
}

void Image::dumpFields(nlohmann::json& out) const {
    Graphic::dumpFields(out);
    out["sprite"] = sprite ? sprite->path() : "";
    if (preserveAspect) out["preserveAspect"] = true;
}

}  // namespace engine
