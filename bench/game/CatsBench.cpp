/*
 * Stages one busy moment of play and reports its worst frame instead of an average. Every
 * iteration builds a fresh scene, fills two rows, marks and scores them as a finished move would,
 * then hands over to the board's erasing state and lets the frames play it out. Only the slowest
 * of those frames is given to the benchmark as the iteration's time, so the costly setup does not
 * count.
 */
#include <benchmark/benchmark.h>

#include <chrono>

#include "BoardScene.h"
#include "engine/ui/Canvas.h"
#include "game/chara/CharaGoToChip.h"
#include "game/chara/GetCharaScore.h"
#include "game/chara/HowManyScoreForUnLock.h"
#include "game/balance/IScore.h"
#include "game/gameplay/Chip.h"
#include "game/gameplay/GetScore.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/ScoreManager.h"
#include "game/scenes/UiBuilder.h"

using namespace Assets::Scripts::GameSean;
using bench_scene::Scene;
using bench_scene::Screen;

namespace {

/// The slowest frame of a clear of two rows holding three cats: three cat-score popups, the
/// line-score popup with two cats flying from it into the two free chips, and the target
/// display counting down. Headless at the size given.
void BM_ClearWithCatPopupsFlightsAndCountDownSlowestFrame(benchmark::State& state) {
    for (auto _ : state) {
        Scene s;
        Screen screen(s.ctx, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        GetScore::registerTemplate(s.ctx.prefabs());
        GetCharaScore::registerTemplate(s.ctx.prefabs());
        engine::Canvas* canvas = UiBuilder::canvas("Canvas");
        s.board->mainCanvas = canvas;
        GameScene::buildTargetDisplay(s.board, canvas->gameObject());
        // Score and progress are static and outlive the scene, so they are reset here or one
        // iteration's result would carry into the next.
        ScoreManager::scoreData = ScoreData();
        ProgressManager::progressData = ProgressData();
        ProgressManager::setCatOpened(1);  // known cats: no announcement
        Mirubo::GameBalance::GameBalance::Initarize(s.board);
        s.board->clearAllBlocksAndChips();
        s.board->state = GameBoard::STATE::NONE;
        s.board->setAvailableChara();
        for (int y : {8, 9})
            for (int x = 0; x < 10; ++x) s.board->createChipAt(0, x, y);
        // Three chips of the full row 9 become cats, all with the same id, which was opened above.
        for (int x : {2, 5, 8}) {
            Chip* c = s.board->getChipAt(x, 9);
            c->hasCat = true;
            c->charaID = 1;
        }
        // Chips without a cat, for the flying cats to land in. They lie outside rows 8 and 9 and
        // complete no line, so they are still there after the clear.
        for (auto [x, y] : {std::pair{1, 1}, std::pair{7, 3}}) {
            s.board->createChipAt(0, x, y);
            s.board->square(x, y).state = Square::STATE::EMPTY;
        }
        // Set from the total before addScore below, so the display has a difference to count down.
        s.board->UnlockUI->Initarize(s.board->totalScore(), Mirubo::GameBalance::GameBalance::Score()->GetScoreForLevel());
        for (int i = 0; i < 5; ++i) screen.frame();
        const int lines = s.board->markDeletableChips();
        s.board->eraseStock = lines;
        s.board->addScore(lines, s.board->getChipAt(4, 9));
        s.board->state = GameBoard::STATE::ERASING_CHIPS;
        s.board->counter = 0;
        double slowest = 0;
        // 100 frames at the scene's fixed step of 25 ms cover 2.5 s of play.
        for (int i = 0; i < 100; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            screen.frame();
            slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        state.SetIterationTime(slowest);
        // Both counters are overwritten each time, so the report shows the last iteration's
        // numbers; they tell whether the popups and flights really took place.
        state.counters["catScorePopups"] = static_cast<double>(canvas->gameObject()->getComponentsInChildren<GetCharaScore>(true).size());
        state.counters["flyingCats"] =
            static_cast<double>(CharaGoToChip::get()->gameObject()->getComponentsInChildren<CharaGoToChipObject>(true).size());
    }
}
BENCHMARK(BM_ClearWithCatPopupsFlightsAndCountDownSlowestFrame)
    ->Args({375, 667})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(10);

}  // namespace
