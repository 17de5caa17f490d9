// The painter's own drawing rules must look as SDL's plain blended drawing of the same
// quads would: a texture over opaque texels copied without blending, a plain rectangle
// filled instead of stretching the white pixel. Each case draws through the painter on one
// software renderer and the plain way on another, over the same striped background.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Painter.h"

namespace {

using engine::Color;
using engine::Painter;
using engine::Rect;
using engine::Texture;
using engine::Vec2;

constexpr int kSide = 96;

/// A 64 x 32 picture: its left 32 columns opaque, the rest half transparent, all colours varied.
std::vector<std::uint32_t> halfOpaque() {
    std::vector<std::uint32_t> px(64 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::uint32_t a = x < 32 ? 255u : 90u + static_cast<std::uint32_t>(x);
            px[static_cast<std::size_t>(y * 64 + x)] =
                (a << 24) | (static_cast<std::uint32_t>(x * 4) << 16) | (static_cast<std::uint32_t>(y * 8) << 8) | 0x40u;
        }
    return px;
}

struct Canvas {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Canvas() {
        // Stripes, so that a copy where a blend belongs (or the reverse) shows.
        for (int x = 0; x < kSide; x += 8) {
            const SDL_Rect r{x, 0, 8, kSide};
            SDL_FillRect(surface, &r, (x / 8) % 2 ? 0xFF2080E0u : 0xFFF0C020u);
        }
    }
    ~Canvas() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::uint32_t at(int x, int y) const {
        return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
};

/// Pixels of the two canvases further apart than rounding (2 of 255 in a channel).
int differing(const Canvas& a, const Canvas& b) {
    int n = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            for (int shift : {0, 8, 16})
                if (std::abs(static_cast<int>((a.at(x, y) >> shift) & 0xFF) - static_cast<int>((b.at(x, y) >> shift) & 0xFF)) > 2) {
                    ++n;
                    break;
                }
    return n;
}

struct Quad {
    Vec2 pos[4];  ///< top left first, clockwise
    Vec2 uv[4];
    Color color;
};

Quad upright(float x, float y, float w, float h, Rect uv, Color color) {
    return {{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}},
            {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}},
            color};
}

/// Draws the quads the plain way: one blended geometry call, as the painter sends a batch.
void drawPlain(Canvas& c, SDL_Texture* tex, const std::vector<Quad>& quads) {
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (const Quad& q : quads) {
        const int base = static_cast<int>(v.size());
        const SDL_Color col{static_cast<Uint8>(q.color.r * 255 + 0.5f), static_cast<Uint8>(q.color.g * 255 + 0.5f),
                            static_cast<Uint8>(q.color.b * 255 + 0.5f), static_cast<Uint8>(q.color.a * 255 + 0.5f)};
        for (int i = 0; i < 4; ++i) v.push_back({{q.pos[i].x, q.pos[i].y}, col, {q.uv[i].x, q.uv[i].y}});
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    SDL_RenderGeometry(c.renderer, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    SDL_RenderFlush(c.renderer);
}

SDL_Texture* plainTexture(SDL_Renderer* r, int w, int h, const std::uint32_t* px) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(t, nullptr, px, w * 4);
    return t;
}

const Rect kOpaquePart{0, 0, 30.0f / 64, 1};  // the opaque columns, a texel inside their edge
const Color kFull{1, 1, 1, 1};

TEST(PainterDrawing, OpaqueTexelsAtFullAlphaAreCopiedAndLookAsBlended) {
    struct Case {
        std::string what;
        std::vector<Quad> quads;
        long copied;  ///< batches the painter sends without blending
    };
    const Quad rotated{{{48, 10}, {80, 42}, {48, 74}, {16, 42}}, {{0, 0}, {kOpaquePart.w, 0}, {kOpaquePart.w, 1}, {0, 1}}, kFull};
    const std::vector<Case> cases = {
        {"opaque texels one to one", {upright(10, 10, 30, 32, kOpaquePart, kFull)}, 1},
        {"opaque texels stretched", {upright(5, 7, 71, 80, kOpaquePart, kFull)}, 1},
        {"opaque texels tinted", {upright(10, 10, 60, 64, kOpaquePart, {0.6f, 0.9f, 0.3f, 1})}, 1},
        {"opaque texels turned", {rotated}, 1},
        {"opaque texels faded", {upright(10, 10, 60, 64, kOpaquePart, {1, 1, 1, 0.5f})}, 0},
        {"the whole picture, half see-through", {upright(3, 3, 64, 32, {0, 0, 1, 1}, kFull)}, 0},
        {"see-through texels only", {upright(3, 3, 30, 32, {34.0f / 64, 0, 30.0f / 64, 1}, kFull)}, 0},
        // Overlapping quads of one texture keep their order when the batch is split.
        {"see-through, opaque, see-through overlapping",
         {upright(0, 0, 64, 32, {0, 0, 1, 1}, kFull), upright(20, 10, 60, 64, kOpaquePart, kFull),
          upright(30, 20, 64, 32, {0, 0, 1, 1}, kFull)},
         1},
    };
    const std::vector<std::uint32_t> px = halfOpaque();
    for (const Case& c : cases) {
        Canvas painted, plain;
        {
            Painter painter(painted.renderer);
            const auto tex = painter.createTexture(64, 32, px.data());
            for (const Quad& q : c.quads) painter.drawQuad(*tex, q.pos, q.uv, q.color);
            painter.flush();
            SDL_RenderFlush(painted.renderer);
            EXPECT_EQ(painter.copiedBatches(), c.copied) << c.what;
        }
        SDL_Texture* tex = plainTexture(plain.renderer, 64, 32, px.data());
        drawPlain(plain, tex, c.quads);
        SDL_DestroyTexture(tex);
        EXPECT_EQ(differing(painted, plain), 0) << c.what;
    }
}

TEST(PainterDrawing, APlainRectangleIsAFillAndLooksAsTheStretchedWhitePixel) {
    struct Case {
        std::string what;
        Quad quad;
        long fills, batches;
    };
    const std::vector<Case> cases = {
        {"a tinted veil", upright(0, 4, 96, 80, {0, 0, 1, 1}, {0.1f, 0.15f, 0.3f, 0.45f}), 1, 0},
        {"an opaque bar", upright(12, 30, 70, 9, {0, 0, 1, 1}, {0.9f, 0.2f, 0.4f, 1}), 1, 0},
        {"a turned square stays a picture", {{{48, 10}, {80, 42}, {48, 74}, {16, 42}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0.2f, 0.7f, 0.3f, 0.8f}}, 0, 1},
    };
    const std::uint32_t white = 0xFFFFFFFFu;
    for (const Case& c : cases) {
        Canvas painted, plain;
        {
            Painter painter(painted.renderer);
            painter.resetCounters();
            painter.drawQuad(painter.white(), c.quad.pos, c.quad.uv, c.quad.color);
            painter.flush();
            SDL_RenderFlush(painted.renderer);
            EXPECT_EQ(painter.fills(), c.fills) << c.what;
            EXPECT_EQ(painter.batches(), c.batches) << c.what;
        }
        SDL_Texture* tex = plainTexture(plain.renderer, 1, 1, &white);
        drawPlain(plain, tex, {c.quad});
        SDL_DestroyTexture(tex);
        EXPECT_EQ(differing(painted, plain), 0) << c.what;
    }
}

}  // namespace
