#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "bench/game/HeadlessGame.h"
#include "game/gameplay/GameBoard.h"
#include "game/persistence/ProgressManager.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/SceneTransitionCloudsAnime.h"

namespace {

using Assets::Scripts::GameSean::GameBoard;

using Game = bench_game::Game;

/// From the title's game button to the first frame where the board takes a touch: the
/// clouds cover (0.5 s), the board loads behind them, unused resources go (0.2 s of
/// waits), the clouds open (0.5 s). Counters: the slowest frame of the way (the board's
/// load) and the frames it takes, at 40 frames a second.
void BM_GameButtonToPlayableBoard(benchmark::State& state) {
    Game g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    double slowest = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Mirubo::GameBalance::GameBalance::EndGame();
        g.ctx.scenes().loadImmediately(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::TITLE));
        for (int i = 0; i < 40; ++i) g.frame();
        state.ResumeTiming();
        SceneTransitionCloudsAnime::TransitionScene(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::GAME));
        frames = 0;
        while (!g.playable() && frames < 400) {
            slowest = std::max(slowest, g.frame());
            ++frames;
        }
    }
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["frames_to_playable"] = frames;
}
BENCHMARK(BM_GameButtonToPlayableBoard)->Args({375, 667})->Args({750, 1334})->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

namespace {

/// The tutorial's first step as it opens: the instruction types out (0.6 s) while the
/// pieces grow in and the hand makes its first glide (0.2 s wait, 2 s glide, 0.3 s fade).
/// Counters: the slowest of those 100 frames, and the slowest after the first one (which
/// draws everything for the first time).
void BM_TutorialTypingAndGlide(benchmark::State& state) {
    Game g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    double slowest = 0, slowestAfterFirst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        g.ctx.scenes().loadImmediately(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::TUTORIAL));
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i) {
            const double ms = g.frame();
            slowest = std::max(slowest, ms);
            if (i > 0) slowestAfterFirst = std::max(slowestAfterFirst, ms);
        }
    }
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["slowest_after_first_ms"] = slowestAfterFirst;
}
BENCHMARK(BM_TutorialTypingAndGlide)->Args({375, 667})->Args({750, 1334})->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
