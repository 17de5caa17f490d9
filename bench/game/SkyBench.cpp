// The heaviest frame of the sky: night with every star shown, all clouds moving and the
// shower at its full rate, behind the title's world (logo and garden), at a phone's size.
#include <benchmark/benchmark.h>

#include "BoardScene.h"
#include "engine/render/ParticleEmitter.h"
#include "game/scenes/SceneCommon.h"
#include "game/sky/RainController.h"
#include "game/sky/SkyController.h"
#include "game/sky/SkyTemplate.h"

namespace {

struct SkyScene {
    engine::Context ctx;
    engine::tween::TweenManager tweens{ctx};
    SkyController* sky;
    SkyScene() {
        ctx.resources().addRoot(CATNAP_ASSETS_DIR);
        engine::registerRenderResources(ctx.resources());
        ctx.time().setFixedStep(0.025f);
        registerSkyTemplate(ctx.prefabs());
        SceneCommon::skyBehind(SceneCommon::mainCamera());
        SceneCommon::sprite(nullptr, "Logo", "Title/Logo", {0, 1.6f, 0}, 1);
        SceneCommon::garden();
        sky = SkyController::Intc();
    }
};

void BM_SkyFrame(benchmark::State& state) {
    SkyScene scene;
    bench_scene::Screen screen(scene.ctx, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const bool rain = state.range(2) != 0;
    screen.frame();
    if (rain) scene.sky->RainController->StartRain();
    for (int i = 0; i < 40 * 15; ++i) screen.frame();  // night reached, the shower at full rate
    for (auto _ : state) screen.frame();
    state.counters["particles"] = static_cast<double>(scene.sky->RainController->rain->particleCount());
    state.counters["rate"] = scene.sky->RainController->CurrentRateOverTime;
}

}  // namespace

BENCHMARK(BM_SkyFrame)
    ->ArgNames({"w", "h", "rain"})
    ->Args({750, 1334, 1})
    ->Args({750, 1334, 0})
    ->Unit(benchmark::kMicrosecond);
