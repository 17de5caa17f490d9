/*
 * Plays whole games from a seed and a strategy and checks what comes back, then tests the parts on
 * their own: clearing lines on a grid, the greedy choice among moves, and the spread of a list of
 * numbers. A GameSetup goes into playGame, and the GameResult carries both the game's own counts
 * and its move record, so the tests can hold one against the other. Boards are written as rows of
 * text, which the helpers here turn into grids.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "game/gameplay/BlockPattern.h"
#include "tools/autoplay/AutoplayGame.h"
#include "tools/autoplay/BalanceSummary.h"
#include "tools/autoplay/BoardGrid.h"
#include "tools/autoplay/PlacementStrategy.h"

using namespace autoplay;
using Assets::Scripts::GameSean::BlockPattern;
namespace fs = std::filesystem;

namespace {

// Gives a path with nothing at it: leftovers are removed, but the directory itself is not created
// here.
fs::path scratch(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("catnap-autoplay-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    return dir;
}

/// A grid from ten rows of '#' (taken) and '.' (free).
BoardGrid grid(const std::vector<std::string>& rows) {
    BoardGrid g;
    // The first string is row 0. The indexing has no bounds check, so a picture needs ten rows of
    // ten characters.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) g.set(x, y, rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#');
    return g;
}

// The lookup's result is dereferenced unchecked, so the id must be one that exists.
const BlockPattern& shape(int id) { return *BlockPattern::getPatternByID(id); }

}  // namespace

TEST(Autoplay, WholeGamesAreLegalAndEndExactlyWhenNothingFits) {
    struct Case { const char* strategy; std::uint32_t seed; int level; std::optional<long> restartAt; };
    const Case cases[] = {{"random", 1, 0, {}}, {"random", 2, 10, {}}, {"greedy", 1, 0, {}},
                          {"greedy", 5, 10, {}}, {"greedy", 3, 0, 150}, {"random", 4, 0, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.strategy) + " seed " + std::to_string(c.seed));
        GameSetup s;
        s.strategy = c.strategy;
        s.seed = c.seed;
        s.level = c.level;
        s.restartAtFrame = c.restartAt;
        s.dataDir = scratch("legal");
        const GameResult r = playGame(s);
        EXPECT_EQ(r.illegalMoves, 0) << "every move the board's fit test allows lands";
        EXPECT_EQ(r.modelMismatches, 0) << "the fit test agrees with the chips on the board";
        EXPECT_FALSE(r.endedWithRoom) << "no game ends while a waiting piece fits";
        EXPECT_FALSE(r.stuck) << "no game waits for a move when nothing fits";
        EXPECT_FALSE(r.tooLong);
        EXPECT_GT(r.pieces, 3);
        EXPECT_EQ(r.restarted, c.restartAt.has_value());
        // A restart opens a second segment in the same record.
        EXPECT_EQ(r.record.segments.size(), c.restartAt ? 2u : 1u);
        ASSERT_TRUE(r.record.finished);
        EXPECT_EQ(r.record.moves.size(), static_cast<std::size_t>(r.pieces));
        // A deal brings three pieces, and the last may be left partly unplayed, so this is a lower
        // bound: 10 pieces need at least 4 deals, as 4 * 3 = 12.
        EXPECT_GE(r.record.deals.size() * 3, static_cast<std::size_t>(r.pieces));
        EXPECT_EQ(r.record.score, r.score);
        EXPECT_EQ(r.record.squares, r.squares);
        // A lower bound, not an equality: 5 lines mean at least 500 points.
        EXPECT_GE(r.score, 100 * r.lines) << "every line scores";
        fs::remove_all(s.dataDir);
    }
}

TEST(Autoplay, AGameFollowsFromItsSeed) {
    GameSetup s;
    s.seed = 21;
    s.strategy = "random";
    s.dataDir = scratch("seed");
    // Both games use the same data directory, which is not emptied in between, so the second must
    // not be swayed by anything the first left there.
    const GameResult a = playGame(s), b = playGame(s);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.squares, b.squares);
    ASSERT_EQ(a.record.deals.size(), b.record.deals.size());
    // The sizes were asserted equal above, so the index is valid in both lists.
    for (std::size_t i = 0; i < a.record.deals.size(); ++i) EXPECT_EQ(a.record.deals[i].ids, b.record.deals[i].ids);
    s.seed = 22;
    const GameResult c = playGame(s);
    // Compares the recorded seeds and not the scores, since two different games may well end on
    // the same score.
    EXPECT_NE(c.record.seed(), a.record.seed());
    fs::remove_all(s.dataDir);
}

TEST(Autoplay, PlacingClearsFullRowsAndColumnsTogether) {
    struct Case { int id, x, y, lines, left; };
    // Row 9 and column 9 are full but for (9, 9); row 0 is full but for (0, 0).
    const std::vector<std::string> rows = {".#########", ".........#", ".........#", ".........#", ".........#",
                                           ".........#", ".........#", ".........#", ".........#", "#########."};
    // The board starts with 9 + 8 + 9 = 26 squares taken, 27 after the 1 x 1 lands. At (9, 9) a
    // row and a column go, sharing one square: 27 - 19 = 8. At (0, 0) only row 0 is full: 27 - 10
    // = 17. At (4, 4) nothing clears.
    const Case cases[] = {{0, 9, 9, 2, 8}, {0, 0, 0, 1, 17}, {0, 4, 4, 0, 27}};
    for (const Case& c : cases) {
        // Placing changes the grid, so each case starts from a new one.
        BoardGrid g = grid(rows);
        EXPECT_EQ(g.place(shape(c.id), c.x, c.y), c.lines) << c.x << "," << c.y;
        EXPECT_EQ(g.takenCount(), c.left) << c.x << "," << c.y;
    }
}

TEST(Autoplay, GreedyTakesLinesThenFewerHolesThenRoom) {
    struct Case { const char* what; std::vector<std::string> rows; std::vector<Candidate> moves; std::size_t want; };
    const std::vector<std::string> rowGap = {"..........", "..........", "..........", "..........", "..........",
                                             "..........", "..........", "..........", "..........", "#########."};
    // A 1 x 1 dropped at (0, 1) walls (0, 0) in; at (5, 5) it leaves every square open.
    const std::vector<std::string> corner = {".#........", "..........", "..........", "..........", "..........",
                                             "..........", "..........", "..........", "..........", ".........."};
    // The only free 3 x 3 is in the top-left corner: a 2 x 2 there takes the room, a 1 x 1 at its side keeps it.
    const std::vector<std::string> crowded = {"....#####.", "....#####.", "....#####.", "#.#.#.#.#.", ".#.#.#.#.#",
                                              "#########.", "#########.", "#########.", "#########.", "#########."};
    // The better move stands second in all three cases, so a strategy that just took the first
    // would fail.
    const Case cases[] = {
        {"the line", rowGap, {{0, 0, 0, &shape(0)}, {1, 9, 9, &shape(0)}}, 1},
        {"no hole", corner, {{0, 0, 1, &shape(0)}, {0, 5, 5, &shape(0)}}, 1},
        {"room for 3x3", crowded, {{0, 0, 0, &shape(10)}, {0, 3, 1, &shape(0)}}, 1},
    };
    GreedyPlacement greedy;
    std::mt19937 rng(1);
    for (const Case& c : cases) EXPECT_EQ(greedy.choose(grid(c.rows), c.moves, rng), c.want) << c.what;
}

TEST(Autoplay, SpreadsUseTheNearestRank) {
    struct Case { std::vector<double> values; double p10, median, p90; };
    // The values come unsorted. With n values the rank is the share of n, rounded up: for {3, 1}
    // the median is rank 1, giving 1, and p90 is 1.8 rounded up to rank 2, giving 3. An empty list
    // gives zeros.
    const Case cases[] = {{{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 1, 5, 9}, {{42}, 42, 42, 42}, {{}, 0, 0, 0}, {{3, 1}, 1, 1, 3}};
    for (const Case& c : cases) {
        const Spread s = Spread::of(c.values);
        EXPECT_EQ(s.p10, c.p10);
        EXPECT_EQ(s.median, c.median);
        EXPECT_EQ(s.p90, c.p90);
    }
}
