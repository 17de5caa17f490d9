// The frame of a screenshot share that captures the screen: the information screen at
// 750 x 1334, drawn, then read back and written as a PNG (what the capture frame adds
// to an ordinary frame), and that frame as the game runs it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/game/HeadlessGame.h"
#include "engine/platform/Device.h"
#include "engine/platform/HeadlessShare.h"
#include "game/scenes/GameDefine.h"
#include "game/share/ShareManager.h"

namespace {

/// The information screen, slid in and still, with a network and a headless share.
struct InfoScreen : bench_game::Game {
    engine::Device device;
    engine::HeadlessShare share;

    InfoScreen(int width, int height) : Game(width, height, "catnap-share-bench") {
        device.overrides.networkReachable = true;
        ctx.provide<engine::Device>(&device);
        ctx.provide<engine::Share>(&share);
        ctx.scenes().loadImmediately(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::INFO));
        for (int i = 0; i < 40; ++i) frame();
    }
};

/// Read-back and PNG write of the drawn frame: the capture frame's own work.
void BM_ScreenShotCapture(benchmark::State& state) {
    InfoScreen s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const auto file = s.dir / "capture.png";
    for (auto _ : state) s.display.saveScreenshot(file);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_ScreenShotCapture)->Args({750, 1334})->Unit(benchmark::kMillisecond);

/// The capture frame as the game runs it (update, draw, end of frame with the capture and
/// the hand-off); the iteration's time is that frame's alone. An ordinary frame of the
/// same screen is a counter.
void BM_ScreenShotShareFrame(benchmark::State& state) {
    InfoScreen s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    double plain = 0;
    for (auto _ : state) {
        const int before = s.share.count;
        ShareManager::Share_screenShot("bench", nullptr);
        double capture = 0;
        while (s.share.count == before) capture = s.frame();
        state.SetIterationTime(capture / 1000);
        plain = s.frame();
    }
    state.counters["plainFrameMs"] = plain;
}
BENCHMARK(BM_ScreenShotShareFrame)->Args({750, 1334})->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
