/*
 * Runs the game twice as separate processes on one data directory and compares the board each of
 * them dumps. The first run places a piece, dumps its board and is paused, which writes the
 * snapshot; the second starts on the board with another seed and has to show the same squares,
 * score and waiting pieces. The snapshot file in the data directory is what links the two, so the
 * runs must stay in this order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Returns the GameBoard component with a "pieces" list added, or null when no root is named
// GameBoard.
nlohmann::json boardOf(const fs::path& dump) {
    auto tree = nlohmann::json::parse(std::ifstream(dump));
    for (auto& r : tree["roots"])
        if (r["name"] == "GameBoard") {
            nlohmann::json out;
            for (auto& c : r["components"])
                if (c["type"] == "GameBoard") out = c;
            nlohmann::json pieces = nlohmann::json::array();
            // Waiting pieces are children of the board; keeping the slot beside the pattern makes
            // a piece that changed places count as a difference.
            for (auto& child : r.value("children", nlohmann::json::array()))
                for (auto& c : child.value("components", nlohmann::json::array()))
                    if (c["type"] == "Block") pieces.push_back({c["slot"], c["patternID"]});
            out["pieces"] = pieces;
            return out;
        }
    return {};
}

int run(const std::string& args) { return std::system((std::string(GAME) + " --headless " + args).c_str()); }

}  // namespace

/// Leaving the app mid-game and coming back: the first run places a piece and is sent
/// to the background, which ends it; the second run opens the board as it was left.
TEST(ResumeEndToEnd, TheBoardPiecesAndScoreComeBack) {
    fs::path dir = fs::temp_directory_path() / ("catnap-resume-e2e-" + std::to_string(::getpid()));
    // A snapshot left by an earlier process with the same id would otherwise be resumed by the
    // first run.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "input.txt") << "40 drag 187.5 530.2 187.5 380 10\n";
    const std::string data = " --data-dir " + (dir / "data").string();
    // The dump at 119 is the last frame before the pause at 120, so it shows the board as it was
    // saved.
    ASSERT_EQ(run("--scene 1 --seed 5 --frames 400 --pause 120" + data + " --input " + (dir / "input.txt").string() +
                  " --dump 119:" + (dir / "first.json").string()),
              0);
    EXPECT_TRUE(fs::exists(dir / "data" / "resume_data_zkgd.bytes")) << "the pause wrote the snapshot";

    // With seed 99 instead of 5, matching pieces point to the snapshot and not to a repeated deal.
    ASSERT_EQ(run("--scene 1 --seed 99 --frames 40" + data + " --dump 40:" + (dir / "second.json").string()), 0);
    nlohmann::json first = boardOf(dir / "first.json"), second = boardOf(dir / "second.json");
    ASSERT_FALSE(first.is_null());
    ASSERT_FALSE(second.is_null());
    EXPECT_EQ(second["squares"], first["squares"]);
    EXPECT_EQ(second["score"], first["score"]);
    EXPECT_EQ(second["pieces"], first["pieces"]);
    EXPECT_EQ(first["pieces"].size(), 2u) << "one of the three was placed";
    // Guards against two empty boards comparing as equal.
    int chips = 0;
    for (const std::string row : first["squares"]) chips += static_cast<int>(std::count(row.begin(), row.end(), '#'));
    EXPECT_GT(chips, 0);
    EXPECT_TRUE(fs::exists(dir / "data" / "resume_data_zkgd.bytes")) << "kept until the game ends or is saved again";
    fs::remove_all(dir);
}
