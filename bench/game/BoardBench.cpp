#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/core/Context.h"
#include "engine/render/Display.h"
#include "engine/render/RenderResources.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenManager.h"
#include "game/balance/GameBalance.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/BlockPattern.h"
#include "game/gameplay/Chip.h"
#include "game/gameplay/GameBoard.h"
#include "game/gameplay/SpecialScoreCat.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "game/gameplay/GetScore.h"
#include "game/persistence/AppDataPath.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SceneCommon.h"
#include "BoardScene.h"

using namespace Assets::Scripts::GameSean;

namespace {

using bench_scene::Scene;
using bench_scene::Screen;

/// Whether any of three waiting pieces fits anywhere: 3 pieces x 100 anchors, on a
/// half-full board where nothing fits (the worst case: every anchor is tried).
void BM_AnyPieceFitsScan(benchmark::State& state) {
    Scene s;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if ((x + y) % 2 == 0) s.board->createChipAt(0, x, y);
    const BlockPattern* pieces[] = {BlockPattern::getPatternByID(10), BlockPattern::getPatternByID(16),
                                    BlockPattern::getPatternByID(22)};
    for (auto _ : state) {
        bool any = false;
        for (const BlockPattern* p : pieces)
            for (int i = 0; i < 100 && !any; ++i) any = s.board->canPutBlockAt(i % 10, i / 10, *p);
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_AnyPieceFitsScan);

/// One frame of the board scene with 100 chips on the board and three pieces waiting,
/// drawn headless at the layout size given (375 x 667 or 750 x 1334).
void BM_BoardSceneFrame(benchmark::State& state) {
    Scene s;
    Screen screen(s.ctx, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // 99 chips on the board and three single chips waiting: one square is left so the game goes on.
    s.board->clearAllBlocksAndChips();
    for (int i = 1; i < 100; ++i) s.board->createChipAt(0, i % 10, i / 10);
    for (int slot = 0; slot < 3; ++slot) s.board->createBlockAtSlot(0, slot)->startInteraction();
    s.board->state = GameBoard::STATE::WAITING_INTERACTION;
    for (int i = 0; i < 20; ++i) screen.frame();  // let the pieces appear and the textures settle
    for (auto _ : state) screen.frame();
}
BENCHMARK(BM_BoardSceneFrame)->Args({375, 667})->Args({750, 1334})->Unit(benchmark::kMicrosecond);

/// The heaviest frame of play: a 3 x 3 piece completing three rows and three columns
/// at once, so the wave, the fading chips, a score popup and the banner run together.
/// Each iteration times the slowest frame of the wave.
void BM_SixLineClearHeaviestFrame(benchmark::State& state) {
    Scene s;
    Screen screen(s.ctx, 375, 667);
    engine::FontLibrary fonts;
    s.ctx.provide<engine::FontLibrary>(&fonts);
    auto* canvas = engine::GameObject::create("Canvas")->addComponent<engine::Canvas>();
    s.board->mainCanvas = canvas;
    s.board->specialScoreCat = SpecialScoreCat::create(canvas->gameObject());
    GetScore::registerTemplate(s.ctx.prefabs());
    Mirubo::GameBalance::GameBalance::Initarize(s.board);
    for (auto _ : state) {
        s.board->clearAllBlocksAndChips();
        s.board->clearAllChips();
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 3; ++j) {
                if (i >= 3) {
                    s.board->createChipAt(0, i, j);
                    s.board->createChipAt(0, j, i);
                }
            }
        for (auto& sq : s.board->squares) sq.state = Square::STATE::EMPTY;
        Block* piece = s.board->createBlockAtSlot(16, 1);
        piece->startInteraction();
        s.board->createBlockAtSlot(0, 0)->startInteraction();
        for (int i = 0; i < 3; ++i) screen.frame();
        s.board->putBlockAt(0, 0, *piece);
        s.board->deteleBlock(piece);
        // A new cat on its way from the popup, so the popup shows too.
        s.board->newCatChips.push_back(s.board->getChipAt(9, 9));
        s.board->addScore(s.board->markDeletableChips(), s.board->getChipAt(1, 1));
        s.board->state = GameBoard::STATE::ERASING_CHIPS;
        s.board->counter = 0;
        double slowest = 0;
        for (int i = 0; i < 30; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            screen.frame();
            slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        state.SetIterationTime(slowest);
    }
    s.ctx.provide<engine::FontLibrary>(nullptr);
}
BENCHMARK(BM_SixLineClearHeaviestFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);

}  // namespace
