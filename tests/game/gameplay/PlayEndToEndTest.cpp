#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ClearingBoard.h"
#include "ScriptedDrag.h"
#include "engine/app/App.h"
#include "engine/app/DesktopHost.h"
#include "engine/render/ImageCodec.h"
#include "game/balance/GameBalance.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/GameBoard.h"
#include "game/gameplay/Slot.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/ScoreManager.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/GameScenes.h"

using namespace Assets::Scripts::GameSean;
namespace fs = std::filesystem;

using namespace scripted_drag;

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
    setUpClearingBoard(*board);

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
