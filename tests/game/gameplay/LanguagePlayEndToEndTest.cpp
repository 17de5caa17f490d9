// Whole games in the player's language: a tampered language record, and the banner's
// longest cheer drawn in every language.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScriptedDrag.h"
#include "engine/app/App.h"
#include "engine/app/DesktopHost.h"
#include "engine/core/Log.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/balance/GameBalance.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/GameBoard.h"
#include "game/gameplay/SpecialScoreCat.h"
#include "game/lang/GameStrings.h"
#include "game/lang/MiruboLangManager.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/ScoreManager.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/GameScenes.h"

using namespace Assets::Scripts::GameSean;
using namespace scripted_drag;
namespace fs = std::filesystem;

namespace {

/// The real game, headless, on the board scene with the board cleared for a test to set up.
struct BoardApp {
    engine::AppOptions options;
    engine::App app;
    GameBoard* board = nullptr;
    BoardApp(const std::vector<std::string>& args, const fs::path& assets)
        : options(engine::AppOptions::parse(args)),
          app(options, std::make_unique<engine::DesktopHost>(options, assets, *options.dataDir)) {
        app.setTargetFrameRate(40);
        registerGameScenes(app.context());
        app.context().scenes().loadImmediately(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::GAME));
        board = app.context().find("GameBoard")->getComponent<GameBoard>();
        board->clearAllBlocksAndChips();
    }
};

}  // namespace

/// A whole game in a language whose text record was tampered with: the record is named
/// in the log, the game shows English and plays on to its end and the game clear screen.
TEST(LanguagePlayEndToEnd, ATamperedLanguageRecordFallsBackToEnglishAndTheGamePlaysToItsEnd) {
    fs::path dir = fs::temp_directory_path() / ("catnap-e2e-tampered-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(CATNAP_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
    std::ofstream(dir / "assets/languageData/txt/Japanese.json", std::ios::trunc) << R"({"contents": 5})";
    AppDataPath::setFilesDir((dir / "data").string());
    ScoreManager::scoreData = ScoreData();

    // The single chip waiting in slot 0 goes into the hole at (0, 0); nothing else fits then.
    const GameSettingData tuning;
    const engine::Vec2 slot0{-1.8f, -2.95f}, square00{-2.025f, 2.625f};
    // Then End on the game-over dialog, once the banner has gone.
    std::ofstream(dir / "input.txt") << drag(30, slot0, fingerFor(slot0, square00, tuning)) << "200 tap 187.5 453.5\n";

    engine::LogCapture log;
    BoardApp game({"--headless", "--lang", "Japanese", "--seed", "5", "--data-dir", (dir / "data").string(), "--input",
                   (dir / "input.txt").string()},
                  dir / "assets");
    auto& app = game.app;
    GameBoard* board = game.board;
    // Every third diagonal empty: no line is full and no 3 x 3 square fits anywhere.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if ((x + y) % 3 != 0) board->createChipAt(0, x, y);
    board->createBlockAtSlot(0, 0)->startInteraction();
    for (int slot = 1; slot < 3; ++slot) board->createBlockAtSlot(16, slot)->startInteraction();
    board->state = GameBoard::STATE::WAITING_INTERACTION;

    for (int f = 1; f <= 260; ++f) app.step();
    EXPECT_EQ(app.context().scenes().activeIndex(), BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::GAMECLEAR));
    EXPECT_TRUE(log.contains("languageData/txt/Japanese", engine::LogLevel::Error));
    EXPECT_EQ(Mirubo::lang::MiruboLangManager::Language(), engine::SystemLanguage::English);
    auto* heading =
        app.context().find("Canvas")->findChild("SafeArea")->findChild("SlidePanel")->findChild("Title")->getComponent<engine::Text>();
    EXPECT_EQ(heading->text, GameStrings::GAME_CLEARED().load());
    EXPECT_EQ(heading->text, "Nice game!");
    Mirubo::GameBalance::GameBalance::EndGame();
    if (!std::getenv("CATNAP_KEEP_E2E")) fs::remove_all(dir);
}

/// The longest cheer of the banner (six lines at once) stays on one line of its ribbon in
/// every language, as drawn by the real game.
TEST(LanguagePlayEndToEnd, TheBannerCheerFitsItsRibbonInEveryLanguage) {
    fs::path dir = fs::temp_directory_path() / ("catnap-e2e-banner-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    AppDataPath::setFilesDir((dir / "data").string());
    // The 3 x 3 piece completes rows 0-2 and columns 0-2 at once.
    const GameSettingData tuning;
    const engine::Vec2 slot1{0, -2.95f}, square11{-2.025f + 0.45f, 2.625f - 0.45f};
    std::ofstream(dir / "input.txt") << drag(30, slot1, fingerFor(slot1, square11, tuning));
    for (const char* lang : {"English", "Japanese", "Korean", "ChineseSimplified", "ChineseTraditional", "Spanish",
                             "Russian", "Thai"}) {
        SCOPED_TRACE(lang);
        ScoreManager::scoreData = ScoreData();
        BoardApp game({"--headless", "--lang", lang, "--data-dir", (dir / "data").string(), "--input",
                       (dir / "input.txt").string()},
                      CATNAP_ASSETS_DIR);
        GameBoard* board = game.board;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                if ((x < 3) != (y < 3)) board->createChipAt(0, x, y);
        board->createBlockAtSlot(16, 1)->startInteraction();
        board->createBlockAtSlot(0, 0)->startInteraction();
        board->state = GameBoard::STATE::WAITING_INTERACTION;
        engine::Text* cheer = board->specialScoreCat->Txt;
        bool shown = false;
        for (int f = 1; f <= 140 && !shown; ++f) {
            game.app.step();
            shown = cheer->gameObject()->activeInHierarchy() && cheer->renderedLineCount() > 0;
        }
        ASSERT_TRUE(shown);
        EXPECT_NE(cheer->text.find('6'), std::string::npos) << cheer->text;
        EXPECT_EQ(cheer->renderedLineCount(), 1) << cheer->text;
        EXPECT_LE(cheer->renderedSize().x, engine::RectLayout::of(cheer->gameObject()).sizeDelta.x) << cheer->text;
        Mirubo::GameBalance::GameBalance::EndGame();
    }
    fs::remove_all(dir);
}
