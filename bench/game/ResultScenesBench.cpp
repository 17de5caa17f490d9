#include <benchmark/benchmark.h>

#include "bench/game/HeadlessGame.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/ScoreManager.h"
#include "game/scenes/GameDefine.h"

namespace {

using S = GameDefine::SceneIndex;

/// The game headless at 750 x 1334 with a ranking of ten, the last game the best, and three cats found.
struct Results : bench_game::Game {
    Results() : Game(750, 1334) {
        ScoreManager::clearRankings();
        for (int k = 0; k < 10; ++k) ScoreManager::addScoreToRankings(100000 - 7919 * k, {2026, 12, 24, 8, k, 0, 0});
        ScoreManager::setLastScore(100000, {2026, 12, 24, 8, 0, 0, 0});
        for (int id : {3, 8, 12}) ProgressManager::setCatOpened(id);
    }
};

/// Building a result scene and drawing its first frame (the title between runs, so every
/// run builds the scene anew; resources stay cached as they do in play).
void BM_ResultSceneFirstFrame(benchmark::State& state) {
    Results r;
    const S scene = static_cast<S>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        r.ctx.scenes().loadImmediately(BuildIndexEx::GetBuildIndex(S::TITLE));
        r.frame();
        state.ResumeTiming();
        r.ctx.scenes().loadImmediately(BuildIndexEx::GetBuildIndex(scene));
        r.frame();
    }
}
BENCHMARK(BM_ResultSceneFirstFrame)
    ->ArgName("scene")
    ->Arg(BuildIndexEx::GetBuildIndex(S::GAMECLEAR))
    ->Arg(BuildIndexEx::GetBuildIndex(S::SCORE))
    ->Arg(BuildIndexEx::GetBuildIndex(S::BESTSCORE))
    ->Arg(BuildIndexEx::GetBuildIndex(S::RANKING))
    ->Unit(benchmark::kMillisecond);

/// One frame of the best-score screen two seconds in: the trophy turning under the confetti.
void BM_BestScoreFrameWithConfetti(benchmark::State& state) {
    Results r;
    r.ctx.scenes().loadImmediately(BuildIndexEx::GetBuildIndex(S::BESTSCORE));
    for (int i = 0; i < 80; ++i) r.frame();
    for (auto _ : state) r.frame();
}
BENCHMARK(BM_BestScoreFrameWithConfetti)->Unit(benchmark::kMillisecond);

}  // namespace
