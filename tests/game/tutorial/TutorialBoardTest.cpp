/*
 * Plays the tutorial on a real board and checks what each step deals, accepts and leads to. The
 * expected boards, shapes and targets are written out once in steps() and compared with both the
 * stored matrices and the running board. The tests wait until the board takes input, drop a piece,
 * then follow two states: the board's own, which covers moving and erasing, and tutorialState,
 * which says which placement is due. Waiting loops have a frame limit, so a state that never comes
 * fails a check and does not hang the run.
 */
#include <cmath>

#include "TutorialFixture.h"
#include "engine/ui/RichText.h"
#include "game/gameplay/BlockPattern.h"
#include "game/lang/GameStrings.h"

using namespace tutorialtest;
namespace TB = Assets::Scripts::GameSean::TutorialBoards;

namespace {

/// The steps as the tutorial teaches them: the fixed board when the step begins ('+' a
/// chip with a cat), the shapes in slots 0 to 2, the movable one and where it lands.
struct Step {
    const char* name;
    std::vector<std::string> board;
    std::vector<int> shapes;
    int movable;
    POINT_INT target;
};
// The open cells follow from the targets. Step 1 lacks only (4, 4) in row 4. In step 2, row 3 and
// column 3 lack (3, 1), (3, 2), (3, 3), (4, 3) and (5, 3), all within the 3 x 3 square whose
// top-left cell is the target (3, 1). In step 3, columns 3 to 6 are closed by three pieces,
// starting with the gap in column 4 from row 0 to row 3.
const std::vector<Step>& steps() {
    static const std::vector<Step> all = {
        {"step 1",
         {"..........", "..........", "..........", "..........", "####.#####", "..........", "..........", "..........",
          "..........", ".........."},
         {3, 0, 9}, 1, {4, 4}},
        {"step 2",
         {"...+......", "..........", "..........", "###...####", "...#......", "...#......", "...#......", "...#......",
          "...#......", "...#......"},
         {10, 13, 4}, 1, {3, 1}},
        {"step 3",
         {"...#.##...", "...#.##...", "...#.##...", "...#.##...", "......#...", "...##.+...", "...##.#...", "..........",
          "...+###...", "...####..."},
         {3, 15, 17}, 0, {4, 0}},
    };
    return all;
}

// Depth is left out, as only the place on the board plane matters here.
bool near(engine::Vec3 a, engine::Vec3 b, float eps = 0.01f) {
    return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps;
}

/// The characters a label shows, tags read.
std::u32string visible(const std::string& text) { return engine::RichText::parse(text, {}).chars; }

}  // namespace

TEST(TutorialBoards, TheMatricesHoldTheThreeBoardsCellByCell) {
    const TB::Matrix* mats[] = {&TB::BOARD1, &TB::BOARD2, &TB::BOARD3};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(steps()[i].name);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const char want = steps()[i].board[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                // Cells are stored row by row with 0 for empty, 1 for a chip and 2 for a chip with
                // a cat. The '+' of step 3 at (3, 8) is therefore a 2 at index 3 + 10 * 8 = 83.
                EXPECT_EQ((*mats[i])[static_cast<std::size_t>(x + 10 * y)], want == '.' ? 0 : want == '#' ? 1 : 2)
                    << "(" << x << ", " << y << ")";
            }
    }
}

TEST_F(TutorialFixture, EachStepDealsItsBoardAndPiecesAndPointsAtItsTarget) {
    // Two placements are enough to reach all three boards; the third step's own placements are
    // played in a later test.
    const POINT_INT placements[] = {TB::TARGET1, TB::TARGET2};
    for (std::size_t i = 0; i < steps().size(); ++i) {
        const Step& step = steps()[i];
        SCOPED_TRACE(step.name);
        EXPECT_EQ(rows(), step.board);
        std::vector<int> shapes;
        for (Block* b : board->blocks) shapes.push_back(b->pattern->ID);
        EXPECT_EQ(shapes, step.shapes);
        const Block* pieces[] = {board->blk1.get(), board->blk2.get(), board->blk3.get()};
        for (int slot = 0; slot < 3; ++slot) {
            ASSERT_NE(pieces[slot], nullptr);
            EXPECT_EQ(pieces[slot]->slot, slot);
            EXPECT_EQ(pieces[slot]->isEnabled, slot == step.movable) << "slot " << slot;
        }
        EXPECT_EQ(board->curBlock.get(), pieces[step.movable]);
        untilWaiting();
        if (i == 2) {
            EXPECT_EQ(board->tutorialState, TS::INTERVAL) << "while the cats fly in";
            // The board already takes input while the tutorial itself is still in its interval, so
            // the last step needs this second wait before its target is set.
            for (int f = 0; f < 120 && board->tutorialState == TS::INTERVAL; ++f) frames(1);
            EXPECT_EQ(board->tutorialState, TS::WAITING_INTERACTION3A);
        }
        EXPECT_EQ(board->targetPoint, step.target);
        // The target names the square of the piece's top-left cell, while hand and marker aim at
        // the piece's centre, so the square is converted for this very piece.
        const engine::Vec3 centre = board->convPosToBlockCoord(step.target.x, step.target.y, *pieces[step.movable]);
        EXPECT_TRUE(near(hand().CurrentEndPos, centre));
        EXPECT_TRUE(near(hand().CurrentStartPos, board->slots[static_cast<std::size_t>(step.movable)]->transform().localPosition()));
        EXPECT_TRUE(near(marker().transform().localPosition(), centre));
        if (i < 2) {
            dropOn(step.movable, placements[i].x, placements[i].y);
            // Runs until the tutorial leaves the state of the step just played, so the next pass
            // finds the new board.
            for (int f = 0; f < 200 && board->tutorialState == (i == 0 ? TS::WAITING_INTERACTION1 : TS::WAITING_INTERACTION2);
                 ++f)
                frames(1);
        }
    }
}

TEST_F(TutorialFixture, OnlyTheTargetTakesThePieceAndOtherDropsFlyBack) {
    untilWaiting();
    const std::vector<std::string> before = rows();
    struct Drop {
        const char* where;
        int x, y;  // a square for the piece's top-left cell, or off the board
        bool lands;
    };
    // The accepted drop comes last because it changes the board; the three before it must leave
    // the rows as they were.
    for (const Drop& d : {Drop{"off the board", -3, 12, false}, Drop{"an empty square where it fits", 0, 0, false},
                          Drop{"a square beside the gap", 4, 3, false}, Drop{"the target", 4, 4, true}}) {
        SCOPED_TRACE(d.where);
        // A refused piece is still flying back from the previous drop and cannot be picked up
        // until it is home.
        untilWaiting();
        pickUp(1);
        ASSERT_EQ(board->state, GameBoard::STATE::MOVING_BLOCK);
        Block* held = board->movingBlock.get();
        const engine::Vec2 at = board->convPosToBlockCoord(d.x, d.y, *held).xy();
        EXPECT_EQ(board->landingAt(at, *held).has_value(), d.lands) << "the landing preview asks the same";
        release(at);
        if (d.lands) {
            EXPECT_EQ(board->state, GameBoard::STATE::ERASING_CHIPS) << "row 4 is complete";
            EXPECT_NE(board->getChipAt(4, 4), nullptr);
        } else {
            EXPECT_EQ(board->state, GameBoard::STATE::RETURNING_BLOCK);
            EXPECT_EQ(held->state, Block::STATE::RETURNNING);
            EXPECT_EQ(rows(), before);
        }
        // Holds for the accepted drop too: the step changes only in later frames, after the full
        // row has begun to erase.
        EXPECT_EQ(board->tutorialState, TS::WAITING_INTERACTION1);
    }
}

TEST_F(TutorialFixture, TouchingADisabledPieceStartsNothing) {
    untilWaiting();
    // In the first step only slot 1 is movable, so these are the two disabled ones.
    for (int slot : {0, 2}) {
        SCOPED_TRACE(slot);
        pickUp(slot);
        EXPECT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION);
        EXPECT_EQ(board->movingBlock.get(), nullptr);
        EXPECT_EQ(board->blocks[static_cast<std::size_t>(slot)]->state, Block::STATE::WAITING_INTERACTION);
    }
}

TEST_F(TutorialFixture, EachPlacementOfTheLastStepLeadsToTheNextAndTheLastEraseEndsTheTutorial) {
    playStep(1, TB::TARGET1);
    for (int f = 0; f < 200 && board->tutorialState != TS::WAITING_INTERACTION2; ++f) frames(1);
    playStep(1, TB::TARGET2);
    // Allows more frames than the wait before, since the cats fly in before the last step starts
    // waiting.
    for (int f = 0; f < 300 && board->tutorialState != TS::WAITING_INTERACTION3A; ++f) frames(1);
    ASSERT_EQ(board->tutorialState, TS::WAITING_INTERACTION3A);

    // Anything but a waiting state leaves a placement without reaction.
    for (TS other : {TS::INTERVAL, TS::END}) {
        // Calls onPutBlock by hand in a state that expects no placement. Its visible reaction
        // would be to enable the second piece, so that piece must stay disabled.
        board->tutorialState = other;
        board->onPutBlock();
        EXPECT_EQ(board->tutorialState, other);
        EXPECT_FALSE(board->blk2->isEnabled);
    }
    // Puts back the state changed by hand, so the real placements can go on from it.
    board->tutorialState = TS::WAITING_INTERACTION3A;

    // One row for each placement that leads to another: the piece and its square, then the state,
    // slot, marker sprite, rotation in degrees and target expected next.
    struct Placement {
        int slot;
        POINT_INT at;
        TS next;
        int nextSlot, markerType;
        float markerRotation;
        POINT_INT nextTarget;
    };
    for (const Placement& p : {Placement{0, TB::TARGET3A, TS::WAITING_INTERACTION3B, 1, 1, 180, TB::TARGET3B},
                               Placement{1, TB::TARGET3B, TS::WAITING_INTERACTION3C, 2, 2, 90, TB::TARGET3C}}) {
        SCOPED_TRACE(p.slot);
        untilWaiting();
        dropOn(p.slot, p.at.x, p.at.y);
        EXPECT_EQ(board->tutorialState, p.next);
        // Row 7 is still open in columns 3 to 6 after both placements, so no column is full and
        // nothing is erased.
        EXPECT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION) << "no line, so play goes on at once";
        Block* next = board->curBlock.get();
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->slot, p.nextSlot);
        EXPECT_TRUE(next->isEnabled);
        EXPECT_EQ(next->state, Block::STATE::WAITING_INTERACTION);
        EXPECT_FLOAT_EQ(next->curScale, board->gameSettingData.scaleInSlot) << "full slot size at once";
        EXPECT_EQ(board->targetPoint, p.nextTarget);
        EXPECT_EQ(marker().state, TutorialMarker::STATE::FADING_IN);
        EXPECT_EQ(marker().transform().localRotation(), p.markerRotation);
        EXPECT_EQ(marker().spriteRenderer->sprite, marker().sprites[static_cast<std::size_t>(p.markerType)]);
    }
    EXPECT_FALSE(text().text.empty()) << "the step's instruction stays";

    // The last piece closes row 7 from column 3 to column 6, which completes four columns at once.
    dropOn(2, TB::TARGET3C.x, TB::TARGET3C.y);
    EXPECT_EQ(board->state, GameBoard::STATE::ERASING_CHIPS) << "columns 3 to 6";
    // Compares the characters shown, since the string itself may still hold markup tags.
    EXPECT_TRUE(visible(text().text).empty()) << "the text is cleared";
    EXPECT_EQ(marker().state, TutorialMarker::STATE::NONE);
    EXPECT_EQ(marker().alpha(), 0);
    for (int f = 0; f < 200 && board->tutorialState != TS::END; ++f) frames(1);
    ASSERT_EQ(board->tutorialState, TS::END);
    EXPECT_EQ(hand().state, TutorialHand::STATE::DISABLE) << "nothing left to point at";
    // Every chip of the last board stands in columns 3 to 6, so erasing them leaves the whole
    // board empty.
    for (int y = 0; y < 10; ++y) EXPECT_EQ(rows()[static_cast<std::size_t>(y)], "..........");
    EXPECT_EQ(board->txt->fullText(), GameStrings::TUTORIAL::END().load());
    // 1.9 s and then 0.2 s more bracket the two-second delay: nothing may happen before it, and
    // one exit must have happened by 2.1 s.
    seconds(1.9f);
    EXPECT_EQ(left, 0);
    seconds(0.2f);
    EXPECT_EQ(left, 1) << "two seconds after the last erase";
    board->Close();
    EXPECT_EQ(left, 1) << "the back key afterwards leaves no second time";
}
