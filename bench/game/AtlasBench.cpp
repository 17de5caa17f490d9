#include <benchmark/benchmark.h>

#include <fstream>
#include <set>
#include <unistd.h>

#include "BoardScene.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/animation/SpriteAtlasAnimator.h"
#include "game/chara/CharaAnimSpriteAtlasProvider.h"
#include "game/chara/CharaResourcesProvider.h"

using bench_scene::Screen;
using Mirubo::SpriteAtlasAnimationAPI::AtlasLoopAnime;

namespace {

/// A context with the game's assets and a camera of the game's size, frames of 25 ms.
struct AtlasScene {
    engine::Context ctx;
    AtlasScene() {
        ctx.resources().addRoot(CATNAP_ASSETS_DIR);
        engine::registerRenderResources(ctx.resources());
        ctx.time().setFixedStep(0.025f);
        engine::GameObject::create("Main Camera")->addComponent<engine::Camera>()->size = 3.335f;
    }
    engine::SpriteRenderer* renderer(float x, float y) {
        auto* o = engine::GameObject::create("Cat");
        o->transform().setPosition({x, y, 0});
        return o->addComponent<engine::SpriteRenderer>();
    }
};

long residentBytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

/// One drawn frame with 100 idle atlas animations looping (the 21 idle atlases, five cats
/// each), on a 750 x 1334 screen.
void BM_HundredAtlasAnimationsFrame(benchmark::State& state) {
    AtlasScene s;
    Screen screen(s.ctx, 750, 1334);
    auto* idle = CharaAnimSpriteAtlasProvider::Instance()->IdleAtlas();
    std::vector<Mirubo::SpriteAtlasAnimationAPI::SpriteAtlasAnimator::ControllerPtr> loops;
    for (int i = 0; i < 100; ++i) {
        auto r = idle->Rent(i % 21);
        loops.push_back(AtlasLoopAnime(s.renderer(-1.6f + 0.32f * static_cast<float>(i % 10), -3 + 0.6f * static_cast<float>(i / 10)),
                                       r.Atlas, r.Idx, 0.1f));
    }
    for (int i = 0; i < 40; ++i) screen.frame();  // every frame has been drawn once
    for (auto _ : state) screen.frame();
    state.counters["running"] = static_cast<double>(s.ctx.tasks().running());
}
BENCHMARK(BM_HundredAtlasAnimationsFrame)->Unit(benchmark::kMicrosecond);

/// Renting a cat's dive atlas at once from cold (atlas record and sheet read, index read
/// and released) and starting its animation, with or without drawing the first frame at the
/// dive scale (the whole sheet is rasterised then); returned afterwards, so the next rent
/// loads again.
void BM_RentAndFirstFrameDrawn(benchmark::State& state) {
    AtlasScene s;
    Screen screen(s.ctx, 750, 1334);
    auto* dive = CharaAnimSpriteAtlasProvider::Instance()->DiveAtlas();
    auto* r = s.renderer(0, 0);
    r->transform().setLocalScale({1.5f, 1.5f, 1});
    int cat = 1;
    for (auto _ : state) {
        auto rent = dive->Rent(cat);
        auto c = Mirubo::SpriteAtlasAnimationAPI::AtlasAnime(r, rent.Atlas, rent.Idx, 0.06f);
        if (state.range(0)) screen.frame();
        c->Stop();
        dive->Return(r, cat);
        cat = cat % 20 + 1;
    }
}
BENCHMARK(BM_RentAndFirstFrameDrawn)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

/// For comparison: the first dive frame of a cat's sprite list drawn at the dive scale
/// from cold (the list and its frames read, the one frame rasterised).
void BM_SpriteListFirstFrameDrawn(benchmark::State& state) {
    AtlasScene s;
    Screen screen(s.ctx, 750, 1334);
    auto* r = s.renderer(0, 0);
    r->transform().setLocalScale({1.5f, 1.5f, 1});
    int cat = 1;
    for (auto _ : state) {
        r->sprite = CharaResourcesProvider::GetSprites(CharaAnimeType::DIVE, cat).front();
        screen.frame();
        r->sprite = nullptr;
        s.ctx.resources().unloadUnused();
        cat = cat % 20 + 1;
    }
}
BENCHMARK(BM_SpriteListFirstFrameDrawn)->Unit(benchmark::kMicrosecond);

/// All 41 atlases loaded and every frame drawn once at chip size on a 750 x 1334 screen:
/// the sheets' textures (4 bytes a pixel), their SVG text and the process's resident growth.
void BM_AllAtlasesLoadedMemory(benchmark::State& state) {
    for (auto _ : state) {
        AtlasScene s;
        Screen screen(s.ctx, 750, 1334);
        const long before = residentBytes();
        std::vector<CharaAnimeTypeEx::Result> all;
        for (CharaAnimeType type : {CharaAnimeType::IDLE, CharaAnimeType::DIVE})
            for (int id = type == CharaAnimeType::IDLE ? 0 : 1; id <= 20; ++id)
                all.push_back(CharaAnimeTypeEx::GetCharaAtlasData(type, id));
        auto* r = s.renderer(0, 0);
        r->transform().setLocalScale({2.0f / 1.334f, 2.0f / 1.334f, 1});  // 2 screen pixels a reference pixel
        double texture = 0, svg = 0;
        for (const auto& a : all) {
            r->sprite = a.Atlas->frames().front();
            screen.frame();
            const engine::Texture* t = a.Atlas->sheet().texture(screen.display.painter(), 2);
            texture += 4.0 * t->width() * t->height();
            svg += static_cast<double>(a.Atlas->sheet().svg().size());
        }
        state.counters["atlases"] = static_cast<double>(all.size());
        state.counters["textureMiB"] = texture / (1 << 20);
        state.counters["svgKiB"] = svg / 1024;
        state.counters["residentGrowthMiB"] = static_cast<double>(residentBytes() - before) / (1 << 20);
    }
}
BENCHMARK(BM_AllAtlasesLoadedMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
