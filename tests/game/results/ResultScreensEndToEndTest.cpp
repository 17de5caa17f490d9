// The result screens in real headless runs of the game: a walk from the game clear
// screen through the best score and the ranking to the title, the tip of the next game,
// and the game clear screen reached by finishing a game on the board.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/ImageCodec.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/ProgressData.h"
#include "game/persistence/ResumeData.h"
#include "game/persistence/ScoreData.h"
#include "game/persistence/localSave.h"
#include "tests/app/NoInterstitials.h"
#include "tests/app/TreeQuery.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Each test writes save files from its own process, then starts the game as a child process on the
// same folder and judges the JSON trees it dumps. The process id and the test name in the folder
// keep tests running side by side apart.
struct ResultScreens : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("catnap-results-e2e-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path data = dir / "data";

    ResultScreens() {
        // Clears what an earlier run with the same process id may have left, since saved progress
        // would change what the screens show.
        fs::remove_all(dir);
        fs::create_directories(data);
        // Points localSave in this process at the folder the game later gets as --data-dir, so it
        // has to come before any saveEncrypt call.
        AppDataPath::setFilesDir(data.string());
    }
    ~ResultScreens() override {
        // With CATNAP_KEEP_E2E set, to any value, the dumps, screenshots and log stay on disk for
        // inspection.
        if (!std::getenv("CATNAP_KEEP_E2E")) fs::remove_all(dir);
    }

    // Returns the game's exit code, or -1 when it did not exit normally, such as on a signal. Each
    // call overwrites log.txt, so only the last run's stderr is kept.
    int run(const std::string& args, const std::string& script = "") const {
        std::string cmd = std::string(GAME) + " --headless --data-dir " + data.string() + " " + args;
        if (!script.empty()) {
            // The temporary stream closes at the end of this statement, so the whole script is on
            // disk before the game opens it.
            std::ofstream(dir / "input.txt") << script;
            cmd += " --input " + (dir / "input.txt").string();
        }
        const int status = std::system((cmd + " 2>" + (dir / "log.txt").string()).c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string at(int frame, const std::string& file) const { return std::to_string(frame) + ":" + (dir / file).string(); }
    json load(const std::string& file) const { return json::parse(std::ifstream(dir / file)); }
    // The fallback of -100 stands for a tip that was never stored and cannot be confused with the
    // expected 0 and 1.
    int storedTip() const {
        const json settings = json::parse(std::ifstream(data / "settings.json"));
        return settings["int"].value("GameClearScene_TIP_INDEX", -100);
    }
};

using tree_query::componentOf;
using tree_query::firstComponent;
using tree_query::named;

/// The digits of a row: the SpriteNumbers of its "ScoreDisplay" child.
json rowDigits(const json& row) {
    // A row without that child gives null instead of failing here, so the caller's comparison is
    // what reports it.
    for (const auto& c : row["children"])
        if (c["name"] == "ScoreDisplay") return componentOf(c, "SpriteNumbers");
    return nullptr;
}

// The buttons in layout units.
constexpr const char* kNext = "187.5 588.8";
constexpr const char* kClose = "327.5 112.8";

}  // namespace

TEST_F(ResultScreens, AFinishedGameWalksThroughTheBestScoreAndTheRankingToTheTitle) {
    ProgressData progress;
    progress.catsOpened = (1u << 2) | (1u << 7);  // cats 3 and 8
    localSave::saveEncrypt(progress, "progress_data");
    ScoreData scores;
    // Gives 5000, 4000, 3000, 2000 and 1000, already in descending order, dated on five successive
    // days.
    for (int k = 0; k < 5; ++k) scores.ranking.emplace_back(5000 - 1000 * k, engine::DateTime{2026, 12, 20 + k, 9, 0, 0, 0});
    // The last game is the second entry, 4000, so the ranking has to highlight index 1 and not
    // simply the top row.
    scores.lastScore = scores.ranking[1];
    localSave::saveEncrypt(scores, "score_data");

    const fs::path ads = writeAdsWithoutInterstitials(dir / "ads.json");
    // Each dump comes shortly before the tap that leaves its screen: best.json at 65 is 35 frames
    // after the tap on Next and 5 before the close tap at 70. Moving a tap means moving the dumps
    // around it.
    ASSERT_EQ(run("--ads " + ads.string() + " --scene 4 --frames 150 --dump " + at(10, "clear.json") + " --dump " + at(65, "best.json") + " --dump " +
                      at(100, "ranking.json") + " --screenshot " + at(100, "ranking.png") + " --dump " + at(150, "title.json"),
                  std::string("30 tap ") + kNext + "\n70 tap " + kClose + "\n110 tap " + kClose + "\n"),
              0);

    const json clear = load("clear.json");
    ASSERT_EQ(clear["sceneName"], "GameClear");
    const json screen = firstComponent(clear, "GameClearScene");
    // Either opened cat may be picked, so both ids pass; an id is its bit number plus one.
    EXPECT_TRUE(screen["catId"] == 3 || screen["catId"] == 8) << screen;
    EXPECT_EQ(screen["tipIndex"], 0);
    EXPECT_TRUE(firstComponent(clear, "ImageFlipAnime")["playing"]) << "the cat animates";

    const json best = load("best.json");
    ASSERT_EQ(best["sceneName"], "BestScore");
    EXPECT_EQ(firstComponent(best, "SpriteNumbers")["Score"], 4000);
    EXPECT_EQ(firstComponent(best, "ClipPlayer")["tracks"][0]["animation"], "HighScore");
    const json confetti = named(best, "Kamifubuki");
    EXPECT_FALSE(confetti["active"]);
    EXPECT_EQ(componentOf(confetti, "ParticleEmitter")["particles"], 0);

    const json ranking = load("ranking.json");
    ASSERT_EQ(ranking["sceneName"], "Ranking");
    const json rows = named(ranking, "RankItems")["children"];
    // The ranking has ten row objects whatever the number of scores; with five scores the last
    // five are inactive.
    ASSERT_EQ(rows.size(), 10u);
    const json focus = rowDigits(rows[1])["ForcusColor"];
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(rows[k]["active"], k < 5);
        if (k >= 5) continue;
        EXPECT_EQ(rowDigits(rows[k])["Score"], 5000 - 1000 * static_cast<int>(k));
        // Compares two truth values: row 1 must differ from white and every other filled row must
        // be white.
        EXPECT_EQ(rowDigits(rows[k])["ForcusColor"] != json({1, 1, 1, 1}), k == 1) << "only the last game's row";
    }
    EXPECT_NE(focus, json({1, 1, 1, 1}));

    EXPECT_EQ(load("title.json")["sceneName"], "Title");
    EXPECT_EQ(storedTip(), 0);

    // The next game's clear screen shows the next tip.
    ASSERT_EQ(run("--scene 4 --frames 10 --dump " + at(10, "again.json")), 0);
    // The second run reuses the data folder, so the tip index 0 stored by the first run moves on
    // to 1.
    EXPECT_EQ(firstComponent(load("again.json"), "GameClearScene")["tipIndex"], 1);
    EXPECT_EQ(storedTip(), 1);
}

TEST_F(ResultScreens, PlacingTheLastPieceThatFitsEndsTheGameOnTheGameClearScreen) {
    ProgressData progress;
    progress.itemChangeCount = 0;
    progress.hasItemChangeUsed = true;
    localSave::saveEncrypt(progress, "progress_data");
    // One single chip fits the hole at (0, 0); the two other pieces fit nowhere then.
    ResumeData r;
    r.state = 2;
    for (int i = 0; i < 100; ++i) {
        // A checkerboard: squares whose column and row add up to an odd number hold a chip. Square
        // 0 (0 + 0) is empty, 1 and 10 are filled, 11 (1 + 1) is empty, so no two empty squares
        // share an edge. Filling (0, 0) brings its row and column to 6 of 10, so no line clears
        // and no room opens up.
        const bool chip = (i % 10 + i / 10) % 2 == 1;
        r.squareItems.emplace_back(chip ? 1 : 0, chip ? 0 : -1, false);
    }
    r.blockItems = {BlockItem(0, 3, 0, true), BlockItem(1, 3, 10, false), BlockItem(2, 3, 10, false)};
    r.score = 640;
    localSave::saveEncrypt(r, "resume_data");
    // The piece, then End in the game-over dialog.
    ASSERT_EQ(run("--scene 1 --frames 200 --dump " + at(200, "clear.json"), "20 drag 78 542.2 66.6 310.3 10\n150 tap 187.5 453.5\n"), 0);
    // Taken at frame 200, 50 frames after the tap on End, to let the game clear screen load.
    const json clear = load("clear.json");
    EXPECT_EQ(clear["sceneName"], "GameClear");
    EXPECT_FALSE(firstComponent(clear, "GameClearScene").is_null());
}
