#include <benchmark/benchmark.h>

#include <chrono>

#include "BoardScene.h"
#include "game/balance/BlockSize.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/ChangeBlockEffect.h"
#include "game/gameplay/Square.h"
#include "game/persistence/ProgressManager.h"

using namespace Assets::Scripts::GameSean;

namespace {

using bench_scene::Scene;
using bench_scene::Screen;

/// The exchange's search for a piece that fits, on a full board where none does: the
/// eight small shapes each tried at all 100 anchors.
void BM_AvailableBlockFromListNoFit(benchmark::State& state) {
    Scene s;
    s.board->clearAllBlocksAndChips();
    for (int i = 0; i < 100; ++i) s.board->createChipAt(0, i % 10, i / 10);
    const std::vector<int> list =
        Mirubo::GameBalance::BlockSize::GetInRangeIDs(Mirubo::GameBalance::BlockSizeType::SIZE_2x2);
    for (auto _ : state) benchmark::DoNotOptimize(s.board->createAvailableBlockFromList(0, list));
}
BENCHMARK(BM_AvailableBlockFromListNoFit);

/// The heaviest frame of an exchange at 375 x 667: the pieces thrown away, three small
/// ones dealt and the bursts over the slots. Each iteration times the slowest of the
/// frames that follow the exchange; with argument 1 the frame of the exchange counts
/// the exchange itself, with its stored progress (a synced write), too.
void BM_ExchangeHeaviestFrame(benchmark::State& state) {
    Scene s;
    Screen screen(s.ctx, 375, 667);
    ProgressManager::setHasItemChangeUsed(true);
    for (int i = 0; i < 100; ++i)
        if ((i % 10 + i / 10) % 2) s.board->createChipAt(0, i % 10, i / 10);
    for (auto& sq : s.board->squares) sq.state = Square::STATE::EMPTY;
    for (auto _ : state) {
        s.board->clearAllBlocksAndChips();
        for (int slot = 0; slot < 3; ++slot) s.board->createBlockAtSlot(10, slot)->startInteraction();
        s.board->state = GameBoard::STATE::WAITING_INTERACTION;
        ProgressManager::setItemChangeCount(5);
        for (int i = 0; i < 3; ++i) screen.frame();
        double slowest = 0;
        auto t0 = std::chrono::steady_clock::now();
        s.board->useItem();
        if (state.range(0) == 0) t0 = std::chrono::steady_clock::now();
        screen.frame();
        slowest = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        for (int i = 0; i < 30; ++i) {
            t0 = std::chrono::steady_clock::now();
            screen.frame();
            slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        state.SetIterationTime(slowest);
    }
}
BENCHMARK(BM_ExchangeHeaviestFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);

}  // namespace
