#include "engine/render/SpriteDraw.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine::sprite_draw {
namespace {

// Local rectangle corners in the painter's order, y up: bottom-left, bottom-right, top-right, top-left.
void quad(Painter& painter, const Texture& tex, const Affine2& m, float x0, float y0, float x1, float y1, float u0,
          float v0, float u1, float v1, Color color) {
    if (x1 <= x0 || y1 <= y0) return;
    const Vec2 pos[4] = {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1})};
    // Texture rows run from the top, so local y0 (bottom) takes v0 = the lower texture row.
    const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    painter.drawQuad(tex, pos, uv, color);
}

// A frame of a sheet on whole texels of the sheet's texture, a hair inside: the software
// renderer copies upright quads as integer rectangles and truncates the texture
// coordinates, which would otherwise shift a frame by a texel.
Rect frameUv(const Sprite& sprite, const Texture& tex) {
    const Rect uv = sprite.uv();
    if (!sprite.sheet()) return uv;
    const float w = static_cast<float>(tex.width()), h = static_cast<float>(tex.height());
    const float x0 = std::round(uv.x * w), x1 = std::round((uv.x + uv.w) * w);
    const float y0 = std::round(uv.y * h), y1 = std::round((uv.y + uv.h) * h);
    constexpr float kInside = 0.01f;
    const float u0 = (x0 + kInside) / w, v0 = (y0 + kInside) / h;
    return {u0, v0, std::min((x1 + kInside) / w, 1.0f) - u0, std::min((y1 + kInside) / h, 1.0f) - v0};
}

// A settled SVG drawn upright: its picture of exactly the drawn pixel size, copied one to one
// with the quad taken from the texture's own size (a rounding off by a pixel would otherwise
// make a 0.99 stretch, the renderer's slow scaled path). False when there is none yet.
bool oneToOne(Painter& painter, const Sprite& sprite, const Affine2& m, Rect local, Color color, bool flipX,
              bool flipY) {
    if (!m.axisAligned() || sprite.sheet() || !sprite.isSvg()) return false;
    const Vec2 p0 = m.apply({local.x, local.y}), p1 = m.apply({local.x + local.w, local.y + local.h});
    const float left = std::min(p0.x, p1.x), top = std::min(p0.y, p1.y);
    const float w = std::fabs(p1.x - p0.x), h = std::fabs(p1.y - p0.y);
    const Texture* tex = sprite.exactTexture(painter, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
    if (!tex) return false;
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    if (std::fabs(tw - w) > 1 || std::fabs(th - h) > 1) return false;
    // Local x runs right when a > 0, local y (up) runs down the frame when d < 0.
    const float x0 = std::round(left), y0 = std::round(top);
    const float xl = m.a > 0 ? x0 : x0 + tw, xr = m.a > 0 ? x0 + tw : x0;
    const float yb = m.d < 0 ? y0 + th : y0, yt = m.d < 0 ? y0 : y0 + th;
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    const Vec2 pos[4] = {{xl, yb}, {xr, yb}, {xr, yt}, {xl, yt}};
    const Vec2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    painter.drawQuad(*tex, pos, uv, color);
    return true;
}

}  // namespace

void simple(Painter& painter, const Sprite* sprite, const Affine2& toFrame, Rect local, Color color, bool flipX,
            bool flipY, float rasterScale) {
    if (local.w <= 0 || local.h <= 0 || color.a <= 0) return;
    const Texture* tex = &painter.white();
    if (sprite && oneToOne(painter, *sprite, toFrame, local, color, flipX, flipY)) return;
    if (sprite) {
        tex = sprite->texture(painter, simpleScale(*sprite, toFrame, local, rasterScale));
        if (!tex) return;
    }
    const Rect uv = sprite ? frameUv(*sprite, *tex) : Rect{0, 0, 1, 1};
    float u0 = uv.x, u1 = uv.x + uv.w;
    float vTop = uv.y, vBottom = uv.y + uv.h;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    quad(painter, *tex, toFrame, local.x, local.y, local.x + local.w, local.y + local.h, u0, vBottom, u1, vTop, color);
}

void sliced(Painter& painter, const Sprite& sprite, const Affine2& toFrame, Rect local, float unitsPerReferencePixel,
            Color color, float rasterScale) {
    if (local.w <= 0 || local.h <= 0 || color.a <= 0) return;
    const Sprite::Border& b = sprite.border;
    float l = b.left * unitsPerReferencePixel, r = b.right * unitsPerReferencePixel;
    float bo = b.bottom * unitsPerReferencePixel, t = b.top * unitsPerReferencePixel;
    if (l + r > local.w) {
        const float k = local.w / (l + r);
        l *= k;
        r *= k;
    }
    if (bo + t > local.h) {
        const float k = local.h / (bo + t);
        bo *= k;
        t *= k;
    }
    const Texture* tex = sprite.texture(painter, slicedScale(toFrame, unitsPerReferencePixel, rasterScale));
    if (!tex) return;
    const Vec2 size = sprite.size();
    const float xs[4] = {local.x, local.x + l, local.x + local.w - r, local.x + local.w};
    const float ys[4] = {local.y, local.y + bo, local.y + local.h - t, local.y + local.h};
    const Rect uv = frameUv(sprite, *tex);
    const float us[4] = {uv.x, uv.x + uv.w * b.left / size.x, uv.x + uv.w * (1 - b.right / size.x), uv.x + uv.w};
    const float vs[4] = {uv.y + uv.h, uv.y + uv.h * (1 - b.bottom / size.y), uv.y + uv.h * b.top / size.y, uv.y};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            quad(painter, *tex, toFrame, xs[col], ys[row], xs[col + 1], ys[row + 1], us[col], vs[row], us[col + 1],
                 vs[row + 1], color);
}

float simpleScale(const Sprite& sprite, const Affine2& toFrame, Rect local, float rasterScale) {
    const float pxW = local.w * std::max(toFrame.scaleX(), rasterScale);
    const float pxH = local.h * std::max(toFrame.scaleY(), rasterScale);
    return std::max(pxW / sprite.size().x, pxH / sprite.size().y);
}

float slicedScale(const Affine2& toFrame, float unitsPerReferencePixel, float rasterScale) {
    // The corners are what must stay sharp, so rasterise for the border's own scale.
    return unitsPerReferencePixel * std::max({toFrame.scaleX(), toFrame.scaleY(), rasterScale});
}

}  // namespace engine::sprite_draw
