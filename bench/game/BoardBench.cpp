#include <benchmark/benchmark.h>

#include "engine/core/Context.h"
#include "engine/render/Display.h"
#include "engine/render/RenderResources.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenManager.h"
#include "game/balance/GameBalance.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/BlockPattern.h"
#include "game/gameplay/GameBoard.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SceneCommon.h"

using namespace Assets::Scripts::GameSean;

namespace {

struct Scene {
    engine::Context ctx;
    engine::tween::TweenManager tweens{ctx};
    GameBoard* board;
    Scene() {
        ctx.resources().addRoot(CATNAP_ASSETS_DIR);
        engine::registerRenderResources(ctx.resources());
        ctx.time().setFixedStep(0.025f);
        SceneCommon::mainCamera();
        board = GameScene::buildBoard();
        board->gameObject()->setActive(true);
    }
    ~Scene() { Mirubo::GameBalance::GameBalance::EndGame(); }
};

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
    engine::DisplayOptions d;
    d.headless = true;
    d.width = static_cast<int>(state.range(0));
    d.height = static_cast<int>(state.range(1));
    engine::Display display(d);
    display.attach(s.ctx);
    for (int i = 0; i < 100; ++i) s.board->createChipAt(0, i % 10, i / 10);
    s.board->createBlocks();
    for (int i = 0; i < 20; ++i) {  // let the pieces appear and the textures settle
        s.ctx.update(0);
        display.render(s.ctx);
        s.ctx.endFrame();
    }
    for (auto _ : state) {
        s.ctx.update(0);
        display.render(s.ctx);
        s.ctx.endFrame();
    }
    display.detach(s.ctx);
}
BENCHMARK(BM_BoardSceneFrame)->Args({375, 667})->Args({750, 1334})->Unit(benchmark::kMicrosecond);

}  // namespace
