/*
 * Runs the real game program on recorded moves and checks that it reaches the same end. Records
 * come from two sources: games played in this process by a strategy, and a game the program plays
 * from a script of drags and taps. Each is saved as a file and replayed by a separate process,
 * which reports through its exit code and writes a record of its own to compare. The last test
 * damages a good record in one way at a time and expects the matching exit code.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sys/wait.h>

#include "game/gameplay/MoveRecord.h"
#include "tools/autoplay/AutoplayGame.h"

using Assets::Scripts::GameSean::MoveRecord;
namespace fs = std::filesystem;

namespace {

// Gives each test its own directory, named by process and test, emptied before the test and
// removed after it.
struct ReplayEndToEnd : ::testing::Test {
    fs::path dir = fs::temp_directory_path() /
                   ("catnap-replay-e2e-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ReplayEndToEnd() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ReplayEndToEnd() override { fs::remove_all(dir); }

    /// The game's exit code for a headless run with these options.
    static int game(const std::string& args) {
        const int status = std::system((std::string(GAME) + " --headless --size 188x334 " + args + " >/dev/null 2>&1").c_str());
        // The status from system() is packed and must be unpacked first. Anything but a normal
        // exit becomes -1, a code no test here expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    /// Replays `file`, keeping the replay's own records (and its move file) in `data`.
    int replay(const fs::path& file, const fs::path& data) {
        return game("--replay " + file.string() + " --data-dir " + data.string() + " --frames 60000");
    }
};

/// A player without a plan, in layout units: from each slot in turn, a drop over every
/// square from the bottom row up, twice, then over scattered points, until the game ends.
std::string plodder() {
    // The target is counted in board squares from the top left corner, so (0.5, 0.5) is the middle
    // of the first square.
    struct Drop { int slot; double cx, cy; };
    std::vector<Drop> drops;
    // This makes 2 * 10 * 10 * 3 = 600 drops; many will not fit, which is why the board is swept
    // twice.
    for (int pass = 0; pass < 2; ++pass)
        for (int cy = 9; cy >= 0; --cy)
            for (int cx = 0; cx < 10; ++cx)
                for (int k = 0; k < 3; ++k) drops.push_back({k, cx + 0.5, cy + 0.5});
    // A small generator with a fixed start, so the script is the same on every run and platform.
    // The product may wrap at 32 bits without harm, because 2147483648 divides 2^32.
    std::uint32_t x = 12345;
    auto next = [&x] {
        x = (x * 1103515245u + 12345u) % 2147483648u;
        // The low 8 bits are dropped because they repeat soonest in such a generator. The result
        // runs from 0.00 to 9.99 squares.
        return static_cast<double>((x >> 8) % 1000) / 100.0;
    };
    for (int t = 0; t < 150; ++t) {
        const double cx = next(), cy = next();
        drops.push_back({t % 3, cx, cy});
    }
    const double slots[] = {67.4, 187.5, 307.6};
    std::string script;
    int frame = 30;
    for (const Drop& d : drops) {
        const double s = slots[d.slot];
        // Where the piece's centre should be, and the finger that puts it there through the drag offset.
        const double px = 37.4 + d.cx * 30, py = 143.4 + d.cy * 30;
        // The piece moves 1.2 times as far as the finger and hangs 66.7 above it, so both are
        // undone here. From the middle slot to the bottom left square, the centre should be (52.4,
        // 428.4): the finger goes to x = (52.4 - 187.5) / 1.2 + 187.5 = 74.9 and y = (428.4 + 66.7
        // - 530.2) / 1.2 + 530.2 = 500.95.
        script += std::to_string(frame) + " drag " + std::to_string(s) + " 530.200000 " + std::to_string((px - s) / 1.2 + s) +
                  " " + std::to_string((py + 66.7 - 530.2) / 1.2 + 530.2) + " 4\n";
        // Between drops, a tap where the game-over dialog's End button stands (nothing is
        // there before the game ends).
        script += std::to_string(frame + 6) + " tap 187.5 453.5\n";
        // Twelve frames a drop keep the tap, 6 frames in, between two drags.
        frame += 12;
    }
    return script;
}

}  // namespace

TEST_F(ReplayEndToEnd, BotGamesPlayAgainInTheAppToTheSameScoreAndSquares) {
    struct Case { const char* strategy; std::uint32_t seed; std::optional<long> restartAt; };
    const Case cases[] = {{"greedy", 3, {}}, {"random", 8, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strategy);
        autoplay::GameSetup s;
        s.strategy = c.strategy;
        s.seed = c.seed;
        s.restartAtFrame = c.restartAt;
        s.dataDir = dir / "bot";
        const autoplay::GameResult r = autoplay::playGame(s);
        // An unsound game would make the comparison below meaningless, so the test stops here.
        ASSERT_TRUE(r.sound());
        ASSERT_EQ(r.restarted, c.restartAt.has_value());
        r.record.save(dir / "moves.json");
        ASSERT_EQ(replay(dir / "moves.json", dir / "again"), 0);
        // This is the record the replaying process wrote, not the file it was given.
        const MoveRecord again = MoveRecord::load(dir / "again" / MoveRecord::FILE_NAME);
        EXPECT_TRUE(again.finished);
        EXPECT_EQ(again.score, r.score);
        EXPECT_EQ(again.squares, r.squares);
        EXPECT_EQ(again.moves.size(), r.record.moves.size());
        // Removed so that the next case cannot load this one's record.
        fs::remove_all(dir / "again");
    }
}

TEST_F(ReplayEndToEnd, AScriptedGameOfTheAppPlaysAgainToTheSameEnd) {
    std::ofstream(dir / "script.txt") << plodder();
    // The 750 drops start at frame 30, 12 frames apart, so the last begins at 30 + 749 * 12 = 9018
    // and its tap comes at 9024, within the 9100 frames.
    ASSERT_EQ(game("--scene 1 --seed 2 --frames 9100 --input " + (dir / "script.txt").string() + " --data-dir " +
                   (dir / "app").string()),
              0);
    const fs::path file = dir / "app" / MoveRecord::FILE_NAME;
    ASSERT_TRUE(fs::exists(file)) << "the app keeps the last game's moves beside its records";
    const MoveRecord played = MoveRecord::load(file);
    ASSERT_TRUE(played.finished) << "the script plays the game to its end";
    EXPECT_GT(played.score, 0) << "the game cleared lines, so the replay has a score to match";
    ASSERT_EQ(replay(file, dir / "again"), 0);
    const MoveRecord again = MoveRecord::load(dir / "again" / MoveRecord::FILE_NAME);
    EXPECT_EQ(again.score, played.score);
    EXPECT_EQ(again.squares, played.squares);
}

TEST_F(ReplayEndToEnd, AReplayThatEndsOtherwiseOrAFileThatCannotBeReplayedFails) {
    autoplay::GameSetup s;
    s.seed = 4;
    s.dataDir = dir / "bot";
    const nlohmann::json good = autoplay::playGame(s).record.toJson();
    // Exit code 3 means the file was replayed but the game went otherwise than recorded; 1 means
    // it could not be replayed.
    struct Case { const char* what; std::function<void(nlohmann::json&)> change; int exitCode; };
    // The changes give a different value whatever the game was: (x + 5) % 10 moves a piece to
    // another column still on the board, 7 to 2 for instance, and (id + 1) % 23 turns 22 into 0.
    // The "another board" case swaps a full top row for an empty one, and anything else for a full
    // one.
    const Case cases[] = {
        {"another score", [](nlohmann::json& j) { j["score"] = j["score"].get<int>() + 100; }, 3},
        {"another board", [](nlohmann::json& j) { j["squares"][0] = j["squares"][0] == "##########" ? ".........." : "##########"; }, 3},
        {"a move elsewhere", [](nlohmann::json& j) { j["moves"][2]["x"] = (j["moves"][2]["x"].get<int>() + 5) % 10; }, 3},
        {"a piece it was not dealt", [](nlohmann::json& j) { j["deals"][1]["ids"][0] = (j["deals"][1]["ids"][0].get<int>() + 1) % 23; }, 3},
        {"another seed", [](nlohmann::json& j) { j["segments"][0]["seed"] = j["segments"][0]["seed"].get<std::uint32_t>() + 1; }, 3},
        {"not all moves kept", [](nlohmann::json& j) { j["truncated"] = true; }, 1},
        {"a game not over", [](nlohmann::json& j) { j["finished"] = false; }, 1},
        {"a slot out of range", [](nlohmann::json& j) { j["moves"][0]["slot"] = 7; }, 1},
        {"a seed past 32 bits", [](nlohmann::json& j) { j["segments"][0]["seed"] = 1ull << 40; }, 1},
        {"a deal before the start", [](nlohmann::json& j) { j["deals"][0]["t"] = -5; }, 1},
        {"a restart past the moves", [](nlohmann::json& j) { j["segments"].push_back({{"seed", 1}, {"move", 99999}, {"deal", 0}}); }, 1},
        {"no moves list", [](nlohmann::json& j) { j.erase("moves"); }, 1},
        {"another version", [](nlohmann::json& j) { j["version"] = 99; }, 1},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so a failure comes from that one change.
        nlohmann::json j = good;
        c.change(j);
        std::ofstream(dir / "case.json") << j.dump();
        EXPECT_EQ(replay(dir / "case.json", dir / "again"), c.exitCode) << c.what;
        fs::remove_all(dir / "again");
    }
    // Opening the stream empties the last case's file first, so just this text is left.
    std::ofstream(dir / "case.json") << "{ not json";
    EXPECT_EQ(replay(dir / "case.json", dir / "again"), 1) << "not JSON";
    EXPECT_EQ(replay(dir / "missing.json", dir / "again"), 1) << "no file";
}
