/*
 * Joins a headless display, fonts, input, tweens and UI events to one engine context, so that a
 * benchmark can step the game by hand. The constructor sets the save folder, provides the
 * services, then registers resources and scenes. Callers load a scene through `ctx`, call
 * `frame()` in a loop and may poll `playable()`. Each frame advances 0.025 s of game time however
 * long it really took, so 40 frames make one second.
 */
#pragma once
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/Context.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/RenderResources.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UiEventSystem.h"
#include "game/balance/GameBalance.h"
#include "game/gameplay/GameBoard.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/ProgressManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneTransitionCloudsAnime.h"
#include "tests/render/HeadlessDisplay.h"

namespace bench_game {

/// The whole game headless at a screen size, with its data in a temporary `folder`.
struct Game {
    std::filesystem::path dir;
    // Exists for its initializer: declared after `dir` and before `ctx`, it creates the folder and
    // sets the files directory before the context and the members after it are built.
    bool dirReady;
    engine::Context ctx;
    engine::tween::TweenManager tweens{ctx};
    engine::Display display;
    engine::FontLibrary fonts;
    engine::Input input;
    engine::UiEventSystem events{ctx};

    Game(int width, int height, const std::string& folder = "catnap-flow-bench")
        : dir(std::filesystem::temp_directory_path() / folder),
          dirReady([this] {
              std::filesystem::create_directories(dir);
              AppDataPath::setFilesDir(dir.string());
              return true;
          }()),
          display(render_test::headless(width, height)) {
        display.attach(ctx);
        ctx.provide<engine::FontLibrary>(&fonts);
        ctx.provide<engine::Input>(&input);
        ctx.resources().addRoot(CATNAP_ASSETS_DIR);
        engine::registerRenderResources(ctx.resources());
        ctx.time().setFixedStep(0.025f);
        registerGameScenes(ctx);
        ProgressManager::setHelpHasSeen(true);
    }
    ~Game() {
        // Runs while the context and display still exist, since members are destroyed after this
        // body.
        Mirubo::GameBalance::GameBalance::EndGame();
        std::filesystem::remove_all(dir);
    }
    /// One frame; its time in milliseconds.
    double frame() {
        const auto t0 = std::chrono::steady_clock::now();
        input.beginFrame();
        ctx.update(0.025f);
        display.render(ctx);
        ctx.endFrame();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    bool playable() {
        using Assets::Scripts::GameSean::GameBoard;
        // A board that already waits behind the clouds does not count until the transition is
        // over.
        if (SceneTransitionCloudsAnime::InProgress()) return false;
        engine::GameObject* o = ctx.find("GameBoard");
        GameBoard* b = o ? o->getComponent<GameBoard>() : nullptr;
        return b && b->state == GameBoard::STATE::WAITING_INTERACTION;
    }
};

}  // namespace bench_game
