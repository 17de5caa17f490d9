#include <benchmark/benchmark.h>

#include <chrono>

#include "BoardScene.h"
#include "game/chara/DiveCharaAnimeObjProvider.h"
#include "game/gameplay/Chip.h"

using namespace Assets::Scripts::GameSean;
using bench_scene::Scene;
using bench_scene::Screen;

namespace {

/// A board chip at (x, y) carrying cat `cat`, idling as a cat that has arrived does.
Chip* catChip(GameBoard& board, int cat, int x, int y) {
    Chip* chip = board.createChipAt(cat, x, y);
    chip->hasCat = true;
    chip->enableAnimation = true;
    return chip;
}

/// The slowest frame of a row of ten different cats erased together in a fresh scene: their
/// dive frames are loaded and drawn at the dive scale for the first time, and ten dive
/// objects are made. Headless at the size given.
void BM_TenCatsFirstDiveSlowestFrame(benchmark::State& state) {
    for (auto _ : state) {
        Scene s;
        Screen screen(s.ctx, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        s.board->clearAllBlocksAndChips();
        s.board->state = GameBoard::STATE::NONE;
        for (int x = 0; x < 10; ++x) catChip(*s.board, x + 1, x, 9);
        for (int i = 0; i < 5; ++i) screen.frame();
        s.board->markDeletableChips();
        s.board->state = GameBoard::STATE::ERASING_CHIPS;
        s.board->counter = 0;
        double slowest = 0;
        for (int i = 0; i < 60; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            screen.frame();
            slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        state.SetIterationTime(slowest);
        state.counters["diveObjects"] = static_cast<double>(DiveCharaAnimeObjProvider::Instance->Parent->childCount());
    }
}
BENCHMARK(BM_TenCatsFirstDiveSlowestFrame)
    ->Args({375, 667})
    ->Args({750, 1334})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(10);

/// One frame with 60 cats idling in their chips (each in its own chip, every one of the
/// 20 cats three times), once their frames are loaded.
void BM_SixtyIdlingCatsFrame(benchmark::State& state) {
    Scene s;
    Screen screen(s.ctx, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    s.board->clearAllBlocksAndChips();
    s.board->state = GameBoard::STATE::NONE;
    for (int i = 0; i < 60; ++i) catChip(*s.board, i % 20 + 1, i % 10, i / 10);
    for (int i = 0; i < 400; ++i) screen.frame();  // ten seconds: every idle animation has played
    for (auto _ : state) screen.frame();
}
BENCHMARK(BM_SixtyIdlingCatsFrame)->Args({375, 667})->Args({750, 1334})->Unit(benchmark::kMicrosecond);

}  // namespace
