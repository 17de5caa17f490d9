// What SDL's software renderer pays to blend a picture onto a 1080 x 2340 frame when the
// texture is exactly the drawn size (a plain blended copy) against a texture a size step
// larger drawn scaled down (the board's 693 px picture shown at 656 px).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 2340, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Texture* picture(int side) {
        // Half transparent rounded-ish content, so every pixel really blends.
        std::vector<std::uint32_t> px(static_cast<std::size_t>(side) * side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                px[static_cast<std::size_t>(y) * side + x] = (static_cast<std::uint32_t>(128 + (x + y) % 100) << 24) |
                                                            static_cast<std::uint32_t>(x * 7 ^ y * 13);
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
        SDL_UpdateTexture(t, nullptr, px.data(), side * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }
};

// One upright quad over [x, x + side) drawn the way the painter sends it: two triangles
// sharing the top-left to bottom-right diagonal.
void blend(benchmark::State& state, int textureSide) {
    constexpr int kDrawn = 656;
    Target target;
    SDL_Texture* tex = target.picture(textureSide);
    const float x0 = 212, y0 = 842, x1 = x0 + kDrawn, y1 = y0 + kDrawn;
    const SDL_Color c{255, 255, 255, 255};
    const SDL_Vertex v[4] = {{{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}, {{x0, y1}, c, {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        SDL_RenderGeometry(target.renderer, tex, v, 4, idx, 6);
        SDL_RenderFlush(target.renderer);
        benchmark::ClobberMemory();
    }
    state.counters["px/s"] = benchmark::Counter(static_cast<double>(kDrawn) * kDrawn, benchmark::Counter::kIsIterationInvariantRate);
    SDL_DestroyTexture(tex);
}

void BM_Blend656OneToOne(benchmark::State& state) { blend(state, 656); }
void BM_Blend656From693(benchmark::State& state) { blend(state, 693); }
BENCHMARK(BM_Blend656OneToOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Blend656From693)->Unit(benchmark::kMicrosecond);

}  // namespace
