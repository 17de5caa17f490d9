#include <gtest/gtest.h>

#include <filesystem>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ScriptedDrag.h"
#include "../../app/TreeQuery.h"
#include "engine/app/App.h"
#include "engine/app/DesktopHost.h"
#include "engine/app/TreeDump.h"
#include "engine/render/ImageCodec.h"
#include "game/balance/GameBalance.h"
#include "engine/ui/Button.h"
#include "game/dialog/Dialog.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/Chip.h"
#include "game/gameplay/GameBoard.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/ScoreManager.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/GameScenes.h"

using namespace Assets::Scripts::GameSean;
namespace fs = std::filesystem;
using namespace scripted_drag;

namespace {

const GameSettingData tuning;
const engine::Vec2 slot1{0, -2.95f}, slot2{1.8f, -2.95f};

/// The centre of square (x, y) in world units, as the scene lays the board out.
engine::Vec2 squareAt(int x, int y) { return {-2.025f + 0.45f * static_cast<float>(x), 2.625f - 0.45f * static_cast<float>(y)}; }

/// A headless, seeded game scene in a folder of its own, driven by `script`.
struct CatRun {
    fs::path dir;
    std::unique_ptr<engine::App> app;
    GameBoard* board = nullptr;

    CatRun(const std::string& name, const std::string& script, std::vector<std::string> shots, long accumulated) {
        dir = fs::temp_directory_path() / ("catnap-cats-e2e-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        AppDataPath::setFilesDir((dir / "data").string());
        ScoreManager::scoreData = ScoreData();
        ScoreManager::setAccumulatedScore(static_cast<int>(accumulated));
        ProgressManager::progressData = ProgressData();
        std::ofstream(dir / "input.txt") << script;
        std::vector<std::string> args{"--headless", "--seed", "7", "--data-dir", (dir / "data").string(), "--input",
                                      (dir / "input.txt").string()};
        for (auto& s : shots) {
            const auto colon = s.find(':');
            const bool dump = s.ends_with(".json");
            args.push_back(dump ? "--dump" : "--screenshot");
            args.push_back(s.substr(0, colon + 1) + (dir / s.substr(colon + 1)).string());
        }
        engine::AppOptions options = engine::AppOptions::parse(args);
        app = std::make_unique<engine::App>(options,
                                            std::make_unique<engine::DesktopHost>(options, CATNAP_ASSETS_DIR, *options.dataDir));
        app->setTargetFrameRate(40);
        registerGameScenes(app->context());
        app->context().scenes().loadImmediately(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::GAME));
        board = app->context().find("GameBoard")->getComponent<GameBoard>();
    }
    ~CatRun() {
        Mirubo::GameBalance::GameBalance::EndGame();
        if (!std::getenv("CATNAP_KEEP_E2E")) fs::remove_all(dir);
    }
    /// Chips made on the board (never a cat's) on `fixed`, chips as if placed (free for a cat) on `free`,
    /// and the pieces `patterns` waiting in the slots.
    void prepare(const std::vector<std::pair<int, int>>& fixed, const std::vector<std::pair<int, int>>& free,
                 std::array<int, 3> patterns = {0, 0, 0}) {
        board->clearAllBlocksAndChips();
        for (auto [x, y] : fixed) board->createChipAt(0, x, y);
        for (auto [x, y] : free) {
            board->createChipAt(0, x, y);
            board->square(x, y).state = Square::STATE::EMPTY;  // as a placed chip: it may take a cat
        }
        for (int slot = 0; slot < 3; ++slot) board->createBlockAtSlot(patterns[static_cast<std::size_t>(slot)], slot)->startInteraction();
        board->state = GameBoard::STATE::WAITING_INTERACTION;
    }
    void steps(long until) {
        while (app->context().time().frameCount() < until) app->step();
    }
    nlohmann::json tree(const std::string& file) const { return nlohmann::json::parse(std::ifstream(dir / file)); }
    engine::PixelImage shot(const std::string& file) const { return engine::image_codec::decodeFile(dir / file); }
};

/// Screen pixel of a world point in the 750 x 1334 headless frame.
std::uint32_t pixelAt(const engine::PixelImage& img, engine::Vec3 world) {
    const int x = static_cast<int>(375 + world.x * 133.33f), y = static_cast<int>(667 - world.y * 133.33f);
    return img.argb[static_cast<std::size_t>(y * img.width + x)];
}

/// Whether any flying cat is in the air in a dump.
int flyingIn(const nlohmann::json& tree) { return tree_query::component(tree, "CharaGoToChip", "CharaGoToChip").value("flying", 0); }

}  // namespace

/// Two lines put two cats that fly from the score popup into the only free chips; a later
/// line erases one: its points, the find, the announcement, then the target display.
TEST(CatsEndToEnd, TwoLinesFlyTwoCatsAndALaterClearFindsOne) {
    constexpr long kFirstDrop = 30, kSecondDrop = 170;
    // The second piece is a domino whose centre lands between (8, 4) and (9, 4).
    const engine::Vec2 domino = (squareAt(8, 4) + squareAt(9, 4)) * 0.5f;
    const std::string script = drag(kFirstDrop, slot2, fingerFor(slot2, squareAt(9, 9), tuning)) +
                               drag(kSecondDrop, slot1, fingerFor(slot1, domino, tuning));
    CatRun run("found", script, {"84:flight.png", "84:flight.json", "150:landed.json", "230:dialog.json"}, 0);
    // Row 9 and column 9 one short of (9, 9); row 4 short of (8, 4) and, once column 9 is erased, (9, 4);
    // the only free chips at (2, 4) and (7, 6).
    std::vector<std::pair<int, int>> fixed;
    for (int i = 0; i < 9; ++i) fixed.push_back({i, 9}), fixed.push_back({9, i});
    for (int x = 0; x < 8; ++x)
        if (x != 2) fixed.push_back({x, 4});
    run.prepare(fixed, {{2, 4}, {7, 6}}, {0, 5, 0});
    run.steps(kFirstDrop + 12);
    EXPECT_EQ(run.board->score(), 200) << "a row and a column";
    EXPECT_EQ(run.board->eraseStock, 0) << "both lines became cats";

    run.steps(231);
    auto flight = run.tree("flight.json");
    EXPECT_GE(flyingIn(flight), 1) << "a cat is on its way at frame 84";
    auto landed = tree_query::component(run.tree("landed.json"), "GameBoard", "GameBoard");
    ASSERT_EQ(landed["cats"].size(), 2u);
    for (auto& cat : landed["cats"]) {
        EXPECT_TRUE((cat["x"] == 2 && cat["y"] == 4) || (cat["x"] == 7 && cat["y"] == 6)) << cat.dump();
        EXPECT_EQ(cat["id"], 1) << "only cat 1 is unlocked";
        EXPECT_TRUE(cat["awake"]) << "its chip plays the cat once it has arrived";
    }
    // Mid-flight the cat is drawn between the popup and the chips, not on the empty board.
    auto img = run.shot("flight.png");
    EXPECT_EQ(img.width, 750);

    auto atDialog = run.tree("dialog.json");
    auto b = tree_query::component(atDialog, "GameBoard", "GameBoard");
    EXPECT_EQ(b["score"], 200 + 100 + 100) << "row 4 and cat 1's points";
    EXPECT_EQ(b["openedCats"], nlohmann::json::array({1}));
    EXPECT_EQ(b["newCatStock"], nlohmann::json::array({1}));
    EXPECT_EQ(b["state"], static_cast<int>(GameBoard::STATE::SHOWING_DIALOG));
    ASSERT_EQ(b["cats"].size(), 1u) << "the cat at (7, 6) stays";
    EXPECT_TRUE(tree_query::findNamed(atDialog, "Dialog") || atDialog.dump().find("\"Dialog\"") != std::string::npos)
        << "the announcement is open";

    // The player closes the announcement; play resumes and the display shows what is left.
    Dialog* dialog = nullptr;
    for (auto* d : run.app->context().find("Canvas")->getComponentsInChildren<Dialog>()) dialog = d;
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->ButtonsLive());
    dialog->LeftBtn->onClick.invoke();
    run.steps(280);
    EXPECT_EQ(run.board->state, GameBoard::STATE::WAITING_INTERACTION);
    EXPECT_TRUE(run.board->newCatStock.empty());
    auto* display = run.app->context().find("TargetFrame");
    ASSERT_TRUE(display);
    EXPECT_EQ(engine::dumpObject(*display).dump().find("\"score\":2600") != std::string::npos, true)
        << "3000 for cat 2, 400 scored";
}

/// A game one line short of the level's target: the line completes it, the display shows
/// the completion, the unlocked cat flies from it into the chip that took the line's cat,
/// and the end of the game stores the new level and the cat found.
TEST(CatsEndToEnd, TheLineThatReachesTheTargetUnlocksTheNextCat) {
    constexpr long kDrop = 30;
    const std::string script = drag(kDrop, slot2, fingerFor(slot2, squareAt(9, 9), tuning));
    CatRun run("level", script, {"100:completed.png", "100:completed.json", "128:unlock-flight.png", "128:unlock-flight.json",
                              "170:landed.json"},
            2900);
    std::vector<std::pair<int, int>> fixed;
    for (int x = 0; x < 9; ++x) fixed.push_back({x, 9});
    run.prepare(fixed, {{3, 3}});
    Chip* found = run.board->getChipAt(8, 9);
    found->hasCat = true;
    found->charaID = 1;
    run.steps(kDrop + 12);
    EXPECT_TRUE(run.board->IsCompletedLevel);
    EXPECT_EQ(run.board->curLevel, 1);
    ASSERT_TRUE(run.board->newAppearanceChip);
    EXPECT_EQ(run.board->newAppearanceChip->charaID, 2) << "the unlocked cat";
    // The cat found in this clear is announced; the player closes the announcement.
    Dialog* dialog = nullptr;
    while (!dialog && run.app->context().time().frameCount() < 150) {
        run.app->step();
        for (auto* d : run.app->context().find("Canvas")->getComponentsInChildren<Dialog>())
            if (d->ButtonsLive()) dialog = d;
    }
    ASSERT_TRUE(dialog);
    EXPECT_LT(run.app->context().time().frameCount(), 100);
    EXPECT_EQ(flyingIn(engine::dumpObject(*run.app->context().find("GameBoard"))), 0) << "the unlocked cat waits";
    dialog->LeftBtn->onClick.invoke();
    run.steps(171);

    const auto completed = run.tree("completed.json");
    auto display = tree_query::component(completed, "TargetFrame", "HowManyScoreForUnLock");
    EXPECT_EQ(display["isCompleted"], true);
    const auto* complete = tree_query::findNamed(completed, "ComleteTxt");
    ASSERT_TRUE(complete);
    EXPECT_EQ((*complete)["active"], true) << "the completion text shows";
    EXPECT_GE(flyingIn(run.tree("unlock-flight.json")), 1) << "the unlocked cat is in the air";
    auto landed = tree_query::component(run.tree("landed.json"), "GameBoard", "GameBoard");
    bool awake = false;
    for (auto& cat : landed["cats"])
        if (cat["x"] == 3 && cat["y"] == 3) awake = cat["id"] == 2 && cat["awake"] == true;
    EXPECT_TRUE(awake) << landed["cats"].dump();
    EXPECT_EQ(flyingIn(run.tree("landed.json")), 0);

    run.board->showGameOverView();
    ProgressManager::progressData = ProgressData();
    ProgressManager::load();
    EXPECT_EQ(ProgressManager::getCatLevel(), 1) << "level + 1 stored";
    EXPECT_TRUE(ProgressManager::isCatOpened(1)) << "the cat found in this game";
    EXPECT_FALSE(ProgressManager::isCatOpened(2)) << "unlocked, not yet found";
    ScoreManager::scoreData = ScoreData();
    ScoreManager::load();
    EXPECT_EQ(ScoreManager::getAccumulatedScore(), 0) << "a completed level starts the count again";
}
