/*
 * Holds pieces over prepared boards and checks that what the preview draws before a drop matches
 * what the drop then does. The fixture fills the board from text rows, starts a drag by setting
 * the board's fields directly, and reads back sets of squares. The main test takes the ghost and
 * the lit lines first, drops, and compares. The other tests cover the on/off setting and how a
 * piece sits under a mouse pointer.
 */
#include <gtest/gtest.h>

#include <set>

#include "BoardFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Settings.h"
#include "game/gameplay/LandingPreview.h"

namespace gameplaytest {
namespace {

using Squares = std::set<std::pair<int, int>>;

struct LandingPreviewTest : BoardFixture {
    LandingPreview* preview() const { return board->gameObject()->getComponentInChildren<LandingPreview>(); }

    void fill(const std::vector<std::string>& rows) {
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#') board->createChipAt(0, x, y);
        // createChipAt also changes the square's own state, so every square is put back to EMPTY.
        // The chips stay: getChipAt still finds them, which is what filled() relies on.
        for (auto& sq : board->squares) sq.state = Square::STATE::EMPTY;
    }
    /// Holds `b` with its centre at `at` and runs a frame, as a drag does.
    void holdAt(Block* b, engine::Vec2 at) {
        // The block, the board's pointer to it and the board's state must all say "dragging"
        // before the frame runs, since the preview is read right after it.
        b->startMoving(at);
        board->movingBlock = b;
        board->state = GameBoard::STATE::MOVING_BLOCK;
        frames(1);
    }
    /// The squares under the ghost and lit renderers drawn now.
    Squares drawn(const char* sprite) const {
        Squares out;
        for (auto* r : preview()->gameObject()->getComponentsInChildren<engine::SpriteRenderer>()) {
            if (!r->isActiveAndEnabled() || r->sprite->path() != sprite) continue;
            const engine::Vec3 p = r->transform().localPosition();
            // A renderer is matched to a square by position, with 1e-4 units of slack; one that
            // stands on no square adds nothing to the result.
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 10; ++x)
                    if ((board->getChipPositionOnBoard(x, y) - p).length() < 1e-4f) out.insert({x, y});
        }
        return out;
    }
    Squares filled() const {
        Squares out;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                if (board->getChipAt(x, y)) out.insert({x, y});
        return out;
    }
    /// Rows 0 to 9 and columns 10 to 19 marked for the erase wave.
    std::vector<int> markedLines() const {
        std::vector<int> lines;
        auto marked = [&](int x, int y) { return board->square(x, y).state == Square::STATE::WAITING_ERASE; };
        for (int r = 0; r < 10; ++r) {
            // Stops at the first unmarked square, so n reaches 10 only for a full row. A row
            // merely crossed by an erased column is left out.
            int n = 0;
            while (n < 10 && marked(n, r)) ++n;
            if (n == 10) lines.push_back(r);
        }
        for (int c = 0; c < 10; ++c) {
            int n = 0;
            while (n < 10 && marked(c, n)) ++n;
            if (n == 10) lines.push_back(10 + c);
        }
        return lines;
    }
};

// Column 0 lacks (0, 0) and (0, 9), row 9 lacks (0, 9); two chips stand in row 4.
const std::vector<std::string> kBoard = {
    "..........", "#.........", "#.........", "#.........", "#.....##..",
    "#.........", "#.........", "#.........", "#.........", ".#########",
};
// Column 0 and row 9 meet where three chips are missing.
const std::vector<std::string> kCorner = {
    "#.........", "#.........", "#.........", "#.........", "#.........",
    "#.........", "#.........", "#.........", "#.........", "...#######",
};

struct Case {
    const char* what;
    const std::vector<std::string>* board;
    int pattern;
    int x, y;      ///< the square under the piece's top-left cell
    float dx, dy;  ///< then moved this many squares right and up
    bool lands;
};

TEST_F(LandingPreviewTest, ThePreviewShowsWhatTheDropDoes) {
    const float sw = GameBoard::squareWidth, sh = GameBoard::squareHeight;
    // The 0.49 and 0.51 pairs sit either side of the half-square limit. "on the left edge" starts
    // at column 1 and moves 1.49 left, ending 0.49 past column 0, and still lands; at 1.51 it does
    // not. Pattern 11 is three squares wide, so it fits at column 7 but not at column 8.
    const Case cases[] = {
        {"inside", &kBoard, 10, 2, 2, 0, 0, true},
        {"a little off the square's middle", &kBoard, 10, 2, 2, 0.3f, -0.3f, true},
        {"on the left edge", &kBoard, 5, 1, 0, -0.49f - 1, 0, true},
        {"just past the left edge", &kBoard, 5, 1, 0, -0.51f - 1, 0, false},
        {"on the top edge", &kBoard, 1, 5, 0, 0, 0.49f, true},
        {"just past the top edge", &kBoard, 1, 5, 0, 0, 0.51f, false},
        {"on the right edge", &kBoard, 11, 7, 5, 0.49f, 0, true},
        {"half off the board", &kBoard, 11, 8, 5, 0, 0, false},
        {"over taken squares", &kBoard, 10, 6, 3, 0, 0, false},
        {"next to taken squares", &kBoard, 10, 8, 3, 0, 0, true},
        {"completing a row", &kBoard, 0, 0, 9, 0, 0, true},
        {"completing a row and a column", &kCorner, 11, 0, 9, 0, 0, true},
        {"off the board entirely", &kBoard, 0, 4, 4, 0, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board->clearAllBlocksAndChips();
        board->clearAllChips();
        fill(*c.board);
        Block* b = piece(c.pattern);
        const engine::Vec2 aim = dropPointFor(*b, c.x, c.y) + engine::Vec2{c.dx * sw, c.dy * sh};
        holdAt(b, aim);
        // Read now, because the drop below changes the board and the frame after it clears the
        // preview.
        const Squares ghost = drawn("GameScean/Chip"), lit = drawn("GameScean/ChipHighlight");
        const std::vector<int> lines = preview()->lines();
        EXPECT_EQ(preview()->landing().has_value(), c.lands);

        const Squares before = filled();
        const int score = board->score();
        frames(3);  // the preview only reads
        EXPECT_EQ(filled(), before);
        EXPECT_EQ(board->score(), score);

        board->dropMovingBlock(aim);
        Squares landed;
        for (auto sq : filled())
            if (!before.count(sq)) landed.insert(sq);
        // A refused drop adds no chips, so landed is empty and the ghost must be empty too.
        EXPECT_EQ(ghost, landed) << "the ghost covers exactly the squares the drop fills";
        // The marks are read straight after the drop, before a frame can move the erase wave on.
        EXPECT_EQ(lines, markedLines()) << "the lit lines are the lines the drop erases";
        Squares ofLines;
        // Turns a line number back into squares: 9 gives (0, 9) to (9, 9), 10 gives (0, 0) to (0,
        // 9). When both are lit, the shared corner (0, 9) enters the set once.
        for (int line : lines)
            for (int i = 0; i < 10; ++i) ofLines.insert(line < 10 ? std::pair{i, line} : std::pair{line - 10, i});
        EXPECT_EQ(lit, ofLines);
        if (!c.lands) {
            EXPECT_EQ(board->state, GameBoard::STATE::RETURNING_BLOCK);
        }
        frames(1);
        EXPECT_TRUE(drawn("GameScean/Chip").empty()) << "gone once the piece is let go";
        EXPECT_TRUE(drawn("GameScean/ChipHighlight").empty());
        board->state = GameBoard::STATE::NONE;
    }
}

TEST_F(LandingPreviewTest, TheSwitchTurnsItOffAndIsKept) {
    fill(kBoard);
    Block* b = piece(0);
    LandingPreview::SetEnable(ctx, false);
    holdAt(b, dropPointFor(*b, 0, 9));
    EXPECT_FALSE(preview()->landing());
    EXPECT_TRUE(drawn("GameScean/Chip").empty());
    // The default of 1 means that a result of 0 can only come from a stored value.
    EXPECT_EQ(ctx.settings().getInt(LandingPreview::LANDING_PREVIEW_PP, 1), 0);
    LandingPreview::SetEnable(ctx, true);
    frames(1);
    EXPECT_EQ(drawn("GameScean/Chip"), (Squares{{0, 9}}));
    EXPECT_EQ(preview()->lines(), std::vector<int>{9});
}

TEST_F(LandingPreviewTest, AMouseHoldsThePieceByItsLowerEdgeAndMovesItOneToOne) {
    // With a finger the piece runs ahead; with a mouse the pointer stays on the bottom row.
    for (int id : {0, 4, 16, 22}) {
        SCOPED_TRACE(id);
        Block* b = piece(id);
        board->movingBlock = b;
        board->draggedByMouse = true;
        board->touchStartPos = {1.8f, -2.95f};
        for (engine::Vec2 pointer : {engine::Vec2{1.8f, -2.95f}, engine::Vec2{-2.4f, 2.5f}, engine::Vec2{0, 0}}) {
            const engine::Vec2 centre = board->touchPosToBlockPos(pointer);
            // Equal x at all three points, not just at the drag's start, shows that the piece does
            // not run ahead.
            EXPECT_FLOAT_EQ(centre.x, pointer.x);
            const float bottom = centre.y - b->getHeight() / 2;
            // The pointer must lie in the lower half of the piece's bottom row, whatever the
            // piece's height.
            EXPECT_GT(pointer.y, bottom);
            EXPECT_LT(pointer.y, bottom + GameBoard::squareHeight / 2);
        }
        board->draggedByMouse = false;
        board->deteleBlock(b);
    }
}

}  // namespace
}  // namespace gameplaytest
