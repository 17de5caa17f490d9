#pragma once
#include <filesystem>

#include "engine/core/Context.h"
#include "engine/render/Display.h"
#include "engine/render/RenderResources.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenManager.h"
#include "game/balance/GameBalance.h"
#include "game/gameplay/GameBoard.h"
#include "game/persistence/AppDataPath.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SceneCommon.h"
#include "tests/render/HeadlessDisplay.h"

namespace bench_scene {

/// The board scene as the game lays it out, with its camera, in a context of its own.
struct Scene {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "catnap-board-bench";
    bool dirReady = [this] {
        std::filesystem::create_directories(dir);
        AppDataPath::setFilesDir(dir.string());
        return true;
    }();
    engine::Context ctx;
    engine::tween::TweenManager tweens{ctx};
    Assets::Scripts::GameSean::GameBoard* board;
    Scene() {
        ctx.resources().addRoot(CATNAP_ASSETS_DIR);
        engine::registerRenderResources(ctx.resources());
        ctx.time().setFixedStep(0.025f);
        SceneCommon::mainCamera();
        board = GameScene::buildBoard();
        board->gameObject()->setActive(true);
    }
    ~Scene() {
        Mirubo::GameBalance::GameBalance::EndGame();
        std::filesystem::remove_all(dir);
    }
};

/// A headless display of the given size showing the scene, frame by frame.
struct Screen {
    engine::Display display;
    engine::Context& ctx;
    Screen(engine::Context& c, int width, int height) : display(render_test::headless(width, height)), ctx(c) {
        display.attach(ctx);
    }
    ~Screen() { display.detach(ctx); }
    void frame() {
        ctx.update(0);
        display.invalidate();  // a still board is drawn each time all the same
        display.render(ctx);
        ctx.endFrame();
    }
};

}  // namespace bench_scene
