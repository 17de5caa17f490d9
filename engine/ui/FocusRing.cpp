/*
 * Draws a hollow frame as four filled rectangles around the object's own rectangle, leaving the
 * layout unchanged.
 */
#include "engine/ui/FocusRing.h"

#include "engine/render/SpriteDraw.h"
#include "engine/ui/RectLayout.h"

namespace engine {

void FocusRing::awake() {
    Graphic::awake();
    raycastTarget = false;
}

void FocusRing::drawGraphic(const UiDraw& ui) {
    const RectLayout* layout = rectLayout();
    if (!layout) return;
    const Rect r = layout->rect();
    const float g = gap, t = thickness;
    // Grows by gap and thickness on each side: with 3 and 3, a 100 x 40 rectangle gets a 112 x 52
    // frame.
    const Rect outer{r.x - g - t, r.y - g - t, r.w + 2 * (g + t), r.h + 2 * (g + t)};
    const Color c = drawColor();
    sprite_draw::simple(ui.painter, nullptr, ui.toFrame, {outer.x, outer.y, outer.w, t}, c);
    sprite_draw::simple(ui.painter, nullptr, ui.toFrame, {outer.x, outer.y + outer.h - t, outer.w, t}, c);
    // The sides stop short of the top and bottom strips, so a translucent colour is not laid twice
    // on the corners.
    sprite_draw::simple(ui.painter, nullptr, ui.toFrame, {outer.x, outer.y + t, t, outer.h - 2 * t}, c);
    sprite_draw::simple(ui.painter, nullptr, ui.toFrame, {outer.x + outer.w - t, outer.y + t, t, outer.h - 2 * t}, c);
}

}  // namespace engine
