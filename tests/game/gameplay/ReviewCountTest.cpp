/*
 * Drives one headless app back and forth between the title and the board and reads
 * GameEvalute::Count() after each title load. Ending a game raises
 * SceneChangeManager::hasGameCompleted, and the next title load turns that flag into one count and
 * lowers it. The order therefore matters: a title load with no finished game before it must leave
 * the count alone. The flag and the counters are static, so they are reset before the app is
 * built.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/App.h"
#include "engine/app/DesktopHost.h"
#include "engine/storage/Settings.h"
#include "game/balance/GameBalance.h"
#include "game/gameplay/GameBoard.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/GameEvalute.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneChangeManager.h"

using namespace Assets::Scripts::GameSean;
namespace fs = std::filesystem;

/// The review request counts the title's visits after a finished game, once each, and
/// nothing else.
TEST(ReviewCount, TheTitleCountsEachFinishedGameOnce) {
    const fs::path dir = fs::temp_directory_path() / ("catnap-review-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    AppDataPath::setFilesDir(dir.string());
    SceneChangeManager::hasGameCompleted = false;
    // These statics outlive a single test, so values left by an earlier test in the same process
    // would shift the expected 0, 1 and 2.
    GameEvalute::counter.reset();
    GameEvalute::localSaveCount = GameEvalute::isComletedOnPlayerPrefs = -1;
    auto options = engine::AppOptions::parse({"--headless", "--data-dir", dir.string()});
    {
        // The inner block destroys the app before the directory it works in is removed.
        engine::App app(options, std::make_unique<engine::DesktopHost>(options, CATNAP_ASSETS_DIR, *options.dataDir));
        registerGameScenes(app.context());
        auto& scenes = app.context().scenes();
        auto title = [&] { scenes.loadImmediately(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::TITLE)); };
        auto finishAGame = [&] {
            scenes.loadImmediately(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::GAME));
            // Ending the game through the board directly spares the test from playing to a full
            // board; applyPending then carries out the queued scene change at once.
            app.context().find("GameBoard")->getComponent<GameBoard>()->showGameOverView();
            scenes.applyPending();  // the game clear screen
        };
        title();
        EXPECT_EQ(GameEvalute::Count(), 0) << "a launch is no finished game";
        finishAGame();
        EXPECT_TRUE(SceneChangeManager::hasGameCompleted);
        title();
        EXPECT_EQ(GameEvalute::Count(), 1);
        EXPECT_FALSE(SceneChangeManager::hasGameCompleted) << "consumed";
        title();
        EXPECT_EQ(GameEvalute::Count(), 1) << "once per finished game";
        finishAGame();
        title();
        EXPECT_EQ(GameEvalute::Count(), 2);
        app.context().broadcastPause(true);
        EXPECT_EQ(app.context().settings().getInt(GameEvalute::PP_GAME_COUNT), 2) << "kept across runs";
    }
    fs::remove_all(dir);
}
