// What SDL's software renderer pays to draw pictures onto a 1080 x 2340 frame, by the path
// it takes: a plain blended copy against a picture a size step larger drawn scaled down
// (the board's 693 px picture shown at 656 px), and an opaque picture (the garden, a
// full-screen background) blended against copied without blending, one to one and scaled;
// a veil stretched against filled; a turned picture as triangles against SDL's turned copy.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kFrameW = 1080, kFrameH = 2340;

struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Half transparent content, so every pixel really blends, or opaque throughout.
    SDL_Texture* picture(int w, int h, bool opaque, SDL_BlendMode mode) {
        std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px[static_cast<std::size_t>(y) * w + x] =
                    (opaque ? 0xFF000000u : static_cast<std::uint32_t>(128 + (x + y) % 100) << 24) |
                    (static_cast<std::uint32_t>(x * 7 ^ y * 13) & 0xFFFFFFu);
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
        SDL_SetTextureBlendMode(t, mode);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }
};

// One upright quad drawn the way the painter sends it: two triangles sharing the top-left
// to bottom-right diagonal.
void draw(benchmark::State& state, int texW, int texH, float x0, float y0, float w, float h, bool opaque,
          SDL_BlendMode mode) {
    Target target;
    SDL_Texture* tex = target.picture(texW, texH, opaque, mode);
    const float x1 = x0 + w, y1 = y0 + h;
    const SDL_Color c{255, 255, 255, 255};
    const SDL_Vertex v[4] = {{{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}, {{x0, y1}, c, {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        SDL_RenderGeometry(target.renderer, tex, v, 4, idx, 6);
        SDL_RenderFlush(target.renderer);
        benchmark::ClobberMemory();
    }
    state.counters["px/s"] = benchmark::Counter(static_cast<double>(w) * h, benchmark::Counter::kIsIterationInvariantRate);
    SDL_DestroyTexture(tex);
}

void blend(benchmark::State& state, int textureSide) {
    draw(state, textureSide, textureSide, 212, 842, 656, 656, false, SDL_BLENDMODE_BLEND);
}
void BM_Blend656OneToOne(benchmark::State& state) { blend(state, 656); }
void BM_Blend656From693(benchmark::State& state) { blend(state, 693); }
BENCHMARK(BM_Blend656OneToOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Blend656From693)->Unit(benchmark::kMicrosecond);

// An opaque picture over the whole frame, one to one or from a size step up (1152 x 2496).
void BM_OpaqueFrameOneToOneBlended(benchmark::State& s) { draw(s, kFrameW, kFrameH, 0, 0, kFrameW, kFrameH, true, SDL_BLENDMODE_BLEND); }
void BM_OpaqueFrameOneToOneCopied(benchmark::State& s) { draw(s, kFrameW, kFrameH, 0, 0, kFrameW, kFrameH, true, SDL_BLENDMODE_NONE); }
void BM_OpaqueFrameScaledBlended(benchmark::State& s) { draw(s, 1152, 2496, 0, 0, kFrameW, kFrameH, true, SDL_BLENDMODE_BLEND); }
void BM_OpaqueFrameScaledCopied(benchmark::State& s) { draw(s, 1152, 2496, 0, 0, kFrameW, kFrameH, true, SDL_BLENDMODE_NONE); }
BENCHMARK(BM_OpaqueFrameOneToOneBlended)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpaqueFrameOneToOneCopied)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpaqueFrameScaledBlended)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpaqueFrameScaledCopied)->Unit(benchmark::kMicrosecond);

// A see-through picture stretched over the whole frame from a small one (a dimming veil,
// a panel's centre): scaled blends pay for a frame-sized picture made on every draw.
void BM_VeilStretchedBlended(benchmark::State& s) { draw(s, 64, 64, 0, 0, kFrameW, kFrameH, false, SDL_BLENDMODE_BLEND); }
BENCHMARK(BM_VeilStretchedBlended)->Unit(benchmark::kMicrosecond);

// The game's dimming veil: its one white pixel stretched over the frame, tinted and half
// transparent, against the same colour blended in as a fill.
void BM_VeilTintedStretched(benchmark::State& state) {
    Target target;
    SDL_Texture* tex = target.picture(1, 1, true, SDL_BLENDMODE_BLEND);
    const SDL_Color c{20, 30, 60, 115};
    const float w = kFrameW, h = kFrameH;
    const SDL_Vertex v[4] = {{{0, 0}, c, {0, 0}}, {{w, 0}, c, {1, 0}}, {{w, h}, c, {1, 1}}, {{0, h}, c, {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        SDL_RenderGeometry(target.renderer, tex, v, 4, idx, 6);
        SDL_RenderFlush(target.renderer);
        benchmark::ClobberMemory();
    }
    SDL_DestroyTexture(tex);
}
void BM_VeilTintedFill(benchmark::State& state) {
    Target target;
    const SDL_Rect r{0, 0, kFrameW, kFrameH};
    for (auto _ : state) {
        SDL_SetRenderDrawBlendMode(target.renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(target.renderer, 20, 30, 60, 115);
        SDL_RenderFillRect(target.renderer, &r);
        SDL_RenderFlush(target.renderer);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_VeilTintedStretched)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VeilTintedFill)->Unit(benchmark::kMicrosecond);

// A see-through picture turned by 30 degrees (the light behind a trophy): as two triangles,
// the way the painter sends a turned quad, against SDL's own turned copy. At the game's
// 849 px, SDL 2.26's software triangles crashed on this bare surface; 700 px draws.
void turned(benchmark::State& state, bool asCopy) {
    constexpr int kSide = 700;
    Target target;
    SDL_Texture* tex = target.picture(kSide, kSide, false, SDL_BLENDMODE_BLEND);
    const float cx = 540, cy = 1000, c = 0.8660254f, s = 0.5f, h = kSide / 2.0f;
    auto corner = [&](float x, float y) { return SDL_FPoint{cx + c * x - s * y, cy + s * x + c * y}; };
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex v[4] = {{corner(-h, -h), white, {0, 0}}, {corner(h, -h), white, {1, 0}}, {corner(h, h), white, {1, 1}},
                             {corner(-h, h), white, {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    const SDL_FRect dst{cx - h, cy - h, 2 * h, 2 * h};
    for (auto _ : state) {
        if (asCopy) SDL_RenderCopyExF(target.renderer, tex, nullptr, &dst, 30.0, nullptr, SDL_FLIP_NONE);
        else SDL_RenderGeometry(target.renderer, tex, v, 4, idx, 6);
        SDL_RenderFlush(target.renderer);
        benchmark::ClobberMemory();
    }
    SDL_DestroyTexture(tex);
}
void BM_Turned700Triangles(benchmark::State& s) { turned(s, false); }
void BM_Turned700CopyEx(benchmark::State& s) { turned(s, true); }
BENCHMARK(BM_Turned700Triangles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Turned700CopyEx)->Unit(benchmark::kMicrosecond);

}  // namespace
