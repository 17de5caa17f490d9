#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "../gameplay/ScriptedDrag.h"
#include "engine/app/App.h"
#include "engine/app/DesktopHost.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/ProgressData.h"
#include "game/persistence/RecordCodec.h"
#include "game/persistence/RecordsAtStart.h"
#include "game/persistence/ScoreData.h"
#include "game/persistence/localSave.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/tutorial/TutorialBoard.h"

using namespace Assets::Scripts::GameSean;
using namespace scripted_drag;
namespace fs = std::filesystem;
using TS = TutorialBoard::TUTORIAL_STATE;

namespace {

// World layout of the board scene: the board's top-left corner, a square's side, the slots.
constexpr float kLeft = -2.25f, kTop = 2.85f, kSquare = 0.45f;
const engine::Vec2 kSlots[] = {{-1.8f, -2.95f}, {0, -2.95f}, {1.8f, -2.95f}};

/// Where the centre of a piece of `cols` x `rows` cells stands with its top-left cell on (x, y).
engine::Vec2 centreFor(int x, int y, int cols, int rows) {
    return {kLeft + static_cast<float>(x) * kSquare + static_cast<float>(cols) * kSquare / 2,
            kTop - static_cast<float>(y) * kSquare - static_cast<float>(rows) * kSquare / 2};
}
std::string dropAt(long frame, int slot, int x, int y, int cols, int rows) {
    const GameSettingData tuning;
    const engine::Vec2 from = kSlots[slot];
    return drag(frame, from, fingerFor(from, centreFor(x, y, cols, rows), tuning));
}

/// The tutorial played through from frame `base` on, when its scene starts: one drop
/// beside the target that flies back, then each step's placement.
std::string tutorialScript(long base) {
    return dropAt(base + 60, 1, 0, 0, 1, 1) +     // step 1, where the chip would fit: flies back
           dropAt(base + 100, 1, 4, 4, 1, 1) +    // step 1: row 4
           dropAt(base + 200, 1, 3, 1, 3, 3) +    // step 2: row 3 and column 3
           dropAt(base + 330, 0, 4, 0, 1, 4) +    // step 3A
           dropAt(base + 360, 1, 3, 4, 3, 3) +    // step 3B
           dropAt(base + 390, 2, 3, 7, 4, 1);     // step 3C: columns 3 to 6
}
constexpr long kTutorialFrames = 560;

// The title's buttons in layout units.
constexpr const char* kGameButton = "187.5 463.5";
constexpr const char* kQuestionLeft = "120 371";

template <typename T>
T decode(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return RecordCodec::unpack<T>(localSave::fromEncryptedLayout(bytes));
}
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {(std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()};
}

nlohmann::json boardIn(const nlohmann::json& dump) {
    for (const auto& r : dump["roots"])
        if (r["name"] == "GameBoard")
            for (const auto& c : r["components"])
                if (c.contains("squares")) return c;
    return {};
}

struct TutorialEndToEnd : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("catnap-tutorial-e2e-" + std::to_string(::getpid()));
    fs::path data = dir / "data";
    TutorialEndToEnd() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~TutorialEndToEnd() override { fs::remove_all(dir); }

    int runGame(const std::string& args, const std::string& script) {
        std::ofstream(dir / "input.txt") << script;
        const std::string cmd = std::string(GAME_EXECUTABLE) + " --headless --data-dir " + data.string() + " --input " +
                                (dir / "input.txt").string() + " " + args + " 2>/dev/null";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

}  // namespace

/// A player with a game saved by an earlier run plays the tutorial the title offers,
/// then finds that game again; the tutorial changed nothing of it or of the records.
TEST_F(TutorialEndToEnd, TheTutorialFromTheQuestionLeadsIntoTheSavedGameAndStoresNothing) {
    // The earlier run: straight into a game (the question never shown), one piece placed, then away.
    ASSERT_EQ(runGame("--seed 3 --scene 1 --frames 90 --pause 80 --dump 79:" + (dir / "first.json").string(),
                      drag(40, kSlots[1], fingerFor(kSlots[1], {0, 0.6f}, GameSettingData()))),
              0);
    const nlohmann::json first = boardIn(nlohmann::json::parse(std::ifstream(dir / "first.json")));
    ASSERT_EQ(first["blocks"], 2) << "one piece placed";
    const fs::path progressFile = data / "progress_data_zkgd.bytes", scoreFile = data / "score_data_zkgd.bytes",
                   snapshotFile = data / "resume_data_zkgd.bytes";
    const ProgressData progressBefore = decode<ProgressData>(progressFile);
    const ScoreData scoresBefore = decode<ScoreData>(scoreFile);
    const std::string snapshotBefore = bytesOf(snapshotFile);
    ASSERT_FALSE(progressBefore.helpHasSeen);
    ASSERT_FALSE(snapshotBefore.empty());

    // This run, in the real game headless: the title, the game button, the question's left button.
    constexpr long kTutorialStart = 121;
    std::ofstream(dir / "input2.txt") << std::string("90 tap ") + kGameButton + "\n120 tap " + kQuestionLeft + "\n" +
                                             tutorialScript(kTutorialStart);
    engine::AppOptions options = engine::AppOptions::parse(
        {"--headless", "--seed", "4", "--data-dir", data.string(), "--input", (dir / "input2.txt").string()});
    AppDataPath::setFilesDir(data.string());
    engine::App app(options, std::make_unique<engine::DesktopHost>(options, CATNAP_ASSETS_DIR, data));
    app.setTargetFrameRate(40);
    GameManager::gameSetting();
    RecordsAtStart::load();
    registerGameScenes(app.context());
    app.context().scenes().loadImmediately(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::TITLE));

    std::vector<int> states;
    std::map<int, std::vector<std::string>> squaresAtStart;
    bool recordsChecked = false;
    const int gameScene = BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::GAME);
    GameBoard* game = nullptr;
    for (long f = 1; f <= kTutorialStart + kTutorialFrames && !game; ++f) {
        app.step();
        engine::GameObject* o = app.context().find("GameBoard");
        auto* tb = o ? o->getComponent<TutorialBoard>() : nullptr;
        if (tb) {
            nlohmann::json d;
            tb->dumpFields(d);
            EXPECT_EQ(d["score"], 0) << "frame " << f;
            const int s = d["tutorialState"];
            // 0 only on the frame the scene is built, before the board starts.
            if (s != 0 && (states.empty() || states.back() != s)) {
                states.push_back(s);
                squaresAtStart[s] = d["squares"].get<std::vector<std::string>>();
            }
            if (s == static_cast<int>(TS::END) && !recordsChecked) {
                recordsChecked = true;
                ProgressData progress = decode<ProgressData>(progressFile);
                EXPECT_TRUE(progress.helpHasSeen) << "set by the title";
                progress.helpHasSeen = false;
                EXPECT_EQ(progress, progressBefore) << "games played and everything else as before";
                EXPECT_EQ(decode<ScoreData>(scoreFile), scoresBefore) << "ranking and accumulated score as before";
                EXPECT_EQ(bytesOf(snapshotFile), snapshotBefore) << "the saved game neither consumed nor overwritten";
            }
        }
        if (app.context().scenes().activeIndex() == gameScene && o && !tb) game = o->getComponent<GameBoard>();
    }
    EXPECT_EQ(states, (std::vector<int>{1, 5, 12, 8, 9, 10, 11})) << "one state a step, the wrong drop changing none";
    EXPECT_TRUE(recordsChecked);
    EXPECT_EQ(squaresAtStart[5], (std::vector<std::string>{"...#......", "..........", "..........", "###...####",
                                                            "...#......", "...#......", "...#......", "...#......",
                                                            "...#......", "...#......"}));
    EXPECT_EQ(squaresAtStart[12], (std::vector<std::string>{"...#.##...", "...#.##...", "...#.##...", "...#.##...",
                                                             "......#...", "...##.#...", "...##.#...", "..........",
                                                             "...####...", "...####..."}));

    // Behind the clouds the board restores the earlier game.
    ASSERT_NE(game, nullptr) << "the tutorial led into the game";
    for (int f = 0; f < 120 && game->state != GameBoard::STATE::WAITING_INTERACTION; ++f) app.step();
    nlohmann::json now;
    game->dumpFields(now);
    EXPECT_EQ(now["squares"], first["squares"]);
    EXPECT_EQ(now["score"], first["score"]);
    EXPECT_EQ(now["patternIDs"], first["patternIDs"]);
}

/// Opened any other way, the same tutorial ends in the information scene.
TEST_F(TutorialEndToEnd, TheTutorialStartedOnItsOwnEndsInTheInformationScene) {
    const long end = 1 + kTutorialFrames;
    ASSERT_EQ(runGame("--scene 8 --frames " + std::to_string(end) + " --dump " + std::to_string(end) + ":" +
                          (dir / "end.json").string(),
                      tutorialScript(1)),
              0);
    const nlohmann::json after = nlohmann::json::parse(std::ifstream(dir / "end.json"));
    EXPECT_EQ(after["sceneName"], "Info");
}
