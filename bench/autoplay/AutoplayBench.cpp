#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "tools/autoplay/AutoplayGame.h"

// Whole bot games on the real board, one after another on one thread: games per second
// is the items-per-second figure.

namespace {

void WholeGame(benchmark::State& state, const char* strategy) {
    engine::Log::setThreshold(engine::LogLevel::Warning);
    autoplay::GameSetup s;
    s.strategy = strategy;
    s.dataDir = std::filesystem::temp_directory_path() / ("catnap-autoplay-bench-" + std::to_string(::getpid()));
    long pieces = 0;
    for (auto _ : state) {
        const autoplay::GameResult r = autoplay::playGame(s);
        pieces += r.pieces;
        ++s.seed;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["pieces/game"] = static_cast<double>(pieces) / static_cast<double>(state.iterations());
    std::filesystem::remove_all(s.dataDir);
}

}  // namespace

BENCHMARK_CAPTURE(WholeGame, random, "random")->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK_CAPTURE(WholeGame, greedy, "greedy")->Unit(benchmark::kMillisecond)->MinTime(3);
