#pragma once
#include "engine/core/Math.h"
#include "engine/render/Affine2.h"

namespace engine {

class Painter;
class Sprite;

/// Drawing of a sprite over a rectangle of some local space (y up), for the world's
/// renderers and the canvas's images alike.
namespace sprite_draw {

/// The whole sprite stretched over `local`; a null sprite draws a plain quad of `color`.
/// The picture is rasterised for at least `rasterScale` frame pixels per local unit: a
/// sprite shown smaller than that for a while (a popup growing in) keeps one picture and
/// is drawn smaller, instead of being rasterised again at every size it passes.
void simple(Painter& painter, const Sprite* sprite, const Affine2& toFrame, Rect local, Color color,
            bool flipX = false, bool flipY = false, float rasterScale = 0);
/// 9-slice: the border keeps its size (`unitsPerReferencePixel` local units per
/// reference pixel, shrunk only when `local` is smaller than the border), the edges
/// stretch along and the centre both ways. `rasterScale` as for simple().
void sliced(Painter& painter, const Sprite& sprite, const Affine2& toFrame, Rect local, float unitsPerReferencePixel,
            Color color, float rasterScale = 0);

/// The frame pixels per reference pixel simple() and sliced() rasterise the sprite for, with
/// the same arguments: what a screen that comes next is prepared at.
float simpleScale(const Sprite& sprite, const Affine2& toFrame, Rect local, float rasterScale = 0);
float slicedScale(const Affine2& toFrame, float unitsPerReferencePixel, float rasterScale = 0);

}  // namespace sprite_draw
}  // namespace engine
