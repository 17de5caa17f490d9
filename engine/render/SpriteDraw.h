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
void simple(Painter& painter, const Sprite* sprite, const Affine2& toFrame, Rect local, Color color,
            bool flipX = false, bool flipY = false);
/// 9-slice: the border keeps its size (`unitsPerReferencePixel` local units per
/// reference pixel, shrunk only when `local` is smaller than the border), the edges
/// stretch along and the centre both ways.
void sliced(Painter& painter, const Sprite& sprite, const Affine2& toFrame, Rect local, float unitsPerReferencePixel,
            Color color);

}  // namespace sprite_draw
}  // namespace engine
