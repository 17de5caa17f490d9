#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/app/DesktopHost.h"
#include "engine/core/Log.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/render/ImageCodec.h"
#include "game/balance/GameBalance.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/GameBoard.h"
#include "game/gameplay/Slot.h"
#include "game/gameplay/SpecialScoreCat.h"
#include "game/lang/GameStrings.h"
#include "game/lang/MiruboLangManager.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/ScoreManager.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/GameScenes.h"

using namespace Assets::Scripts::GameSean;
namespace fs = std::filesystem;

namespace {

/// World units to layout units of the 375 x 667 game area (camera half-height 5).
engine::Vec2 toLayout(engine::Vec2 w) { return {187.5f + w.x * 66.6667f, 333.5f - w.y * 66.6667f}; }

/// The finger position that drops a piece picked up at `start` with its centre on `target`.
engine::Vec2 fingerFor(engine::Vec2 start, engine::Vec2 target, const GameSettingData& s) {
    return {start.x + (target.x - start.x) / s.touchAcceleration,
            start.y + (target.y - s.offsetFromTouch - start.y) / s.touchAcceleration};
}

std::string drag(long frame, engine::Vec2 from, engine::Vec2 to, int frames = 10) {
    engine::Vec2 a = toLayout(from), b = toLayout(to);
    return std::to_string(frame) + " drag " + std::to_string(a.x) + " " + std::to_string(a.y) + " " +
           std::to_string(b.x) + " " + std::to_string(b.y) + " " + std::to_string(frames) + "\n";
}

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

/// The board scene as a player meets it, headless, driven by a script of drags: one
/// piece dropped above the board flies back, one lands, one completes a row and a
/// column at once.
TEST(PlayEndToEnd, DragsDropsAndARowAndAColumnAtOnce) {
    fs::path dir = fs::temp_directory_path() / ("catnap-e2e-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    AppDataPath::setFilesDir(dir.string());
    ScoreManager::scoreData = ScoreData();

    // Slot centres and target squares in world units, as the scene lays them out.
    const GameSettingData tuning;
    const engine::Vec2 slot0{-1.8f, -2.95f}, slot1{0, -2.95f}, slot2{1.8f, -2.95f};
    const engine::Vec2 square00{-2.025f, 2.625f}, square99{2.025f, -1.425f};
    std::string script = drag(30, slot0, {slot0.x, 4.5f}) +                         // above the board: flies back
                         drag(60, slot1, fingerFor(slot1, square00, tuning)) +       // lands on (0, 0)
                         drag(90, slot2, fingerFor(slot2, square99, tuning));        // completes row 9 and column 9
    std::ofstream(dir / "input.txt") << script;

    engine::AppOptions options = engine::AppOptions::parse(
        {"--headless", "--seed", "5", "--data-dir", (dir / "data").string(), "--input", (dir / "input.txt").string(),
         "--screenshot", "104:" + (dir / "wave.png").string(), "--screenshot", "150:" + (dir / "after.png").string(),
         "--dump", "150:" + (dir / "tree.json").string()});
    engine::App app(options, std::make_unique<engine::DesktopHost>(options, CATNAP_ASSETS_DIR, *options.dataDir));
    app.setTargetFrameRate(40);
    registerGameScenes(app.context());
    app.context().scenes().loadImmediately(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::GAME));

    // A board one chip short of row 9 and column 9, and three single chips waiting.
    auto* board = app.context().find("GameBoard")->getComponent<GameBoard>();
    board->clearAllBlocksAndChips();
    for (int i = 0; i < 9; ++i) {
        board->createChipAt(0, i, 9);
        board->createChipAt(0, 9, i);
    }
    for (auto& sq : board->squares) sq.state = Square::STATE::EMPTY;
    for (int slot = 0; slot < 3; ++slot) board->createBlockAtSlot(0, slot)->startInteraction();
    board->state = GameBoard::STATE::WAITING_INTERACTION;

    std::vector<GameBoard::STATE> seen;
    for (int f = 1; f <= 150; ++f) {
        app.step();
        if (seen.empty() || seen.back() != board->state) seen.push_back(board->state);
    }
    using S = GameBoard::STATE;
    auto saw = [&](S s) { return std::find(seen.begin(), seen.end(), s) != seen.end(); };
    EXPECT_TRUE(saw(S::RETURNING_BLOCK)) << "the first drop flew back";
    EXPECT_TRUE(saw(S::ERASING_CHIPS));
    EXPECT_EQ(board->score(), 200);

    auto tree = nlohmann::json::parse(std::ifstream(dir / "tree.json"));
    nlohmann::json boardDump;
    for (auto& r : tree["roots"])
        if (r["name"] == "GameBoard")
            for (auto& c : r["components"])
                if (c["type"] == "GameBoard") boardDump = c;
    EXPECT_EQ(boardDump["score"], 200);
    std::vector<std::string> rows = boardDump["squares"];
    EXPECT_EQ(rows[0], "#.........") << "the chip that landed on (0, 0) stays";
    for (int y = 1; y < 10; ++y) EXPECT_EQ(rows[static_cast<std::size_t>(y)], "..........") << "row " << y;
    EXPECT_EQ(boardDump["blocks"], 1) << "the piece that flew back still waits in its slot";

    // The wave is on screen mid-way, and gone at the end: the bottom-right square shows the board again.
    auto wave = engine::image_codec::decodeFile(dir / "wave.png");
    auto after = engine::image_codec::decodeFile(dir / "after.png");
    auto px = [](const engine::PixelImage& img, engine::Vec2 world) {
        int x = static_cast<int>(375 + world.x * 133.33f), y = static_cast<int>(667 - world.y * 133.33f);
        return img.argb[static_cast<std::size_t>(y * img.width + x)];
    };
    EXPECT_NE(px(wave, square99), px(after, square99)) << "a chip (or its fading) at (9, 9) during the wave";
    Mirubo::GameBalance::GameBalance::EndGame();
    if (!std::getenv("CATNAP_KEEP_E2E")) fs::remove_all(dir);
}

/// A whole game in a language whose text record was tampered with: the record is named
/// in the log, the game shows English and plays on to its end and the game clear screen.
TEST(PlayEndToEnd, ATamperedLanguageRecordFallsBackToEnglishAndTheGamePlaysToItsEnd) {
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
    std::ofstream(dir / "input.txt") << drag(30, slot0, fingerFor(slot0, square00, tuning));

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

    for (int f = 1; f <= 200; ++f) app.step();
    EXPECT_EQ(app.context().scenes().activeIndex(), BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::GAMECLEAR));
    EXPECT_TRUE(log.contains("languageData/txt/Japanese", engine::LogLevel::Error));
    EXPECT_EQ(Mirubo::lang::MiruboLangManager::Language(), engine::SystemLanguage::English);
    auto* heading = app.context().find("Canvas")->findChild("Title")->getComponent<engine::Text>();
    EXPECT_EQ(heading->text, GameStrings::GAME_CLEARED().load());
    EXPECT_EQ(heading->text, "Nice game!");
    Mirubo::GameBalance::GameBalance::EndGame();
    if (!std::getenv("CATNAP_KEEP_E2E")) fs::remove_all(dir);
}

/// The longest cheer of the banner (six lines at once) stays on one line of its ribbon in
/// every language, as drawn by the real game.
TEST(PlayEndToEnd, TheBannerCheerFitsItsRibbonInEveryLanguage) {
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
