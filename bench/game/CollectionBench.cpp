#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/core/Context.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/RenderResources.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiEventSystem.h"
#include "game/collection/NewCatPopup.h"
#include "game/dialog/Dialog.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/ProgressManager.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/GameScenes.h"
#include "bench/game/HeadlessGame.h"

namespace {

/// The game headless at a screen size, every cat found.
struct Collection : bench_game::Game {
    Collection(int width, int height) : Game(width, height, "catnap-collection-bench") {
        for (int id = 1; id <= 20; ++id) ProgressManager::setCatOpened(id);
    }
    /// The title, with everything cached from earlier rounds released.
    void fromTitle() {
        ctx.scenes().loadImmediately(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::TITLE));
        for (int i = 0; i < 4; ++i) frame();
        ctx.resources().unloadUnused();
    }
};

/// The cats screen's first frame: the scene's load and its 20 pictures drawn for the first
/// time. Counter: that frame, and the slowest of the slide-in after it.
void BM_CatsScreenFirstFrame(benchmark::State& state) {
    Collection c(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    double first = 0, slowestAfter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.fromTitle();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        c.ctx.scenes().loadImmediately(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::CATS));
        c.frame();
        first = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.PauseTiming();
        slowestAfter = 0;
        for (int i = 0; i < 16; ++i) slowestAfter = std::max(slowestAfter, c.frame());
        state.ResumeTiming();
    }
    state.counters["first_frame_ms"] = first;
    state.counters["slowest_slide_frame_ms"] = slowestAfter;
}
BENCHMARK(BM_CatsScreenFirstFrame)->Args({375, 667})->Args({750, 1334})->Unit(benchmark::kMillisecond)->Iterations(5);

/// An announcement on the title's canvas: the frame on which its opening ends (unused
/// resources released there) and the slowest frame of the whole opening.
void BM_NewCatOpeningEnd(benchmark::State& state) {
    Collection c(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    double endFrame = 0, slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.fromTitle();
        NewCatPopup::CreateAndShow(Dialog::DefaultParent.get(), nullptr, 7);
        slowest = endFrame = 0;
        for (int i = 0; i < 80; ++i) {
            const bool opening = NewCatPopup::Intc && !NewCatPopup::Intc->IsFinishOpenAnime;
            const double ms = c.frame();
            slowest = std::max(slowest, ms);
            if (opening && NewCatPopup::Intc && NewCatPopup::Intc->IsFinishOpenAnime) {
                endFrame = ms;
                break;
            }
        }
        NewCatPopup::Intc->Close();
        for (int i = 0; i < 12; ++i) c.frame();
        state.ResumeTiming();
    }
    state.counters["opening_end_frame_ms"] = endFrame;
    state.counters["slowest_opening_frame_ms"] = slowest;
}
BENCHMARK(BM_NewCatOpeningEnd)->Args({375, 667})->Args({750, 1334})->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
