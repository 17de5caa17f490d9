#include <benchmark/benchmark.h>

#include "BoardScene.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/LandingPreview.h"

using namespace Assets::Scripts::GameSean;

namespace {

using bench_scene::Scene;
using bench_scene::Screen;

/// One frame at 375 x 667 while a 3 x 3 piece is dragged over a nearly full board: 79
/// chips, the three left columns and the three bottom rows each short of the corner's
/// three by three. The piece moves between the corner, where it lands and completes all
/// six (the ghost and 51 lit chips), and a square where it does not fit, every frame, so
/// the preview is worked out anew each time.
/// Argument 1 with the preview, 0 without: the difference is its cost.
void BM_DragFrameOverANearlyFullBoard(benchmark::State& state) {
    Scene s;
    Screen screen(s.ctx, 375, 667);
    LandingPreview::SetEnable(s.ctx, state.range(0) != 0);
    s.board->clearAllBlocksAndChips();
    s.board->clearAllChips();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if (!(x < 3 && y > 6) && (x < 3 || y > 6 || (x + y) % 4 != 0)) s.board->createChipAt(0, x, y);
    for (auto& sq : s.board->squares) sq.state = Square::STATE::EMPTY;
    Block* piece = s.board->createBlockAtSlot(16, 1);
    piece->startInteraction();
    s.board->createBlockAtSlot(0, 0)->startInteraction();
    s.board->createBlockAtSlot(0, 2)->startInteraction();
    for (int i = 0; i < 20; ++i) screen.frame();
    piece->startMoving(s.board->convPosToBlockCoord(0, 7, *piece).xy());
    s.board->movingBlock = piece;
    s.board->state = GameBoard::STATE::MOVING_BLOCK;
    const engine::Vec2 lands = s.board->convPosToBlockCoord(0, 7, *piece).xy();
    const engine::Vec2 blocked = s.board->convPosToBlockCoord(4, 3, *piece).xy();
    bool flip = false;
    for (auto _ : state) {
        piece->moveTo((flip = !flip) ? lands : blocked);
        screen.frame();
    }
    s.board->movingBlock = nullptr;
}
BENCHMARK(BM_DragFrameOverANearlyFullBoard)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
