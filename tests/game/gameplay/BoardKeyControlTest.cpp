/*
 * Plays the board with key presses and checks that a piece ends where a drag would put it. Each
 * test deals pieces into chosen slots, queues key events on the engine's input, runs frames, then
 * reads the key control's cursor, the board's state and the piece in hand. The cursor is the
 * square under the piece's top-left cell, and it is empty while the keys hold nothing. Events must
 * be queued before the frame that handles them, so the helpers pair the two.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PlayFixture.h"
#include "game/gameplay/BoardKeyControl.h"

namespace gameplaytest {
namespace {

using engine::Key;

/// The board played with keys, fed through the engine's input a frame at a time.
struct BoardKeys : Play {
    BoardKeyControl* control() const { return board->gameObject()->getComponentInChildren<BoardKeyControl>(); }

    /// Three pieces dealt (ids per slot, -1 for an empty slot), the board waiting for the player.
    void deal(std::initializer_list<int> ids) {
        int slot = 0;
        // The slot number moves on even for -1: {0, -1, 5} fills slots 0 and 2 and leaves slot 1
        // empty.
        for (int id : ids) {
            if (id >= 0) piece(id, slot);
            ++slot;
        }
        board->state = GameBoard::STATE::WAITING_INTERACTION;
        frames(1);
    }
    void step() {
        // Input advances by the same 0.025 s as the context's fixed step, and ahead of the frame,
        // so queued events are there when the board updates.
        input.beginFrame(0.025f);
        frames(1);
    }
    // Down and up get a frame each, so the same key pressed twice in a row arrives as two separate
    // presses.
    void press(Key k, bool pad = false) {
        input.keyEvent(k, true, pad);
        step();
        input.keyEvent(k, false, pad);
        step();
    }
    void keys(const std::vector<Key>& ks) {
        for (Key k : ks) press(k);
    }
    // Outside MOVING_BLOCK the answer is null, whatever movingBlock still points to.
    Block* held() const { return board->state == GameBoard::STATE::MOVING_BLOCK ? board->movingBlock.get() : nullptr; }
};

TEST_F(BoardKeys, KeysPickMoveAndDropWhereADragWould) {
    struct Case {
        const char* what;
        std::vector<Key> pick;
        std::vector<int> deal;
        int slot;          ///< the slot whose piece is taken, -1 when none is
        std::vector<Key> moves;
        int dx, dy;        ///< where the top-left cell ends, from the start square
    };
    const Case cases[] = {
        {"1 takes the first slot", {Key::Num1}, {0, 1, 5}, 0, {Key::Right, Key::Right, Key::Down}, 2, 1},
        {"3 takes the last slot", {Key::Num3}, {0, 1, 5}, 2, {Key::Up, Key::Left}, -1, -1},
        {"2 takes the middle slot", {Key::Num2}, {0, 1, 5}, 1, {Key::Down, Key::Down, Key::Down}, 0, 3},
        {"a number for an empty slot takes nothing", {Key::Num2}, {0, -1, 5}, -1, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board->clearAllBlocksAndChips();
        board->clearAllChips();
        deal({c.deal[0], c.deal[1], c.deal[2]});
        keys(c.pick);
        if (c.slot < 0) {
            EXPECT_EQ(held(), nullptr);
            EXPECT_FALSE(control()->cursor());
            continue;
        }
        ASSERT_NE(held(), nullptr);
        Block* b = held();
        EXPECT_EQ(b->slot, c.slot);
        const POINT_INT start = *control()->cursor();
        // y grows downwards: Right, Right, Down ends two columns right of the start and one row
        // below it, so dx is 2 and dy is 1.
        keys(c.moves);
        EXPECT_EQ(control()->cursor()->x, start.x + c.dx);
        EXPECT_EQ(control()->cursor()->y, start.y + c.dy);
        const engine::Vec2 centre = b->transform().localPosition().xy();
        EXPECT_EQ(board->landingAt(centre, *b), *control()->cursor()) << "the piece sits where a drag would drop it";
        // Copied before Enter, because the drop empties the cursor.
        const POINT_INT at = *control()->cursor();
        const BlockPattern& p = *b->pattern;  // the piece goes once it lands
        press(Key::Enter);
        EXPECT_NE(board->state, GameBoard::STATE::MOVING_BLOCK);
        EXPECT_FALSE(control()->cursor());
        // The board was empty before the drop, so a gap in the pattern must show as an empty
        // square just as a cell must show a chip.
        for (int r = 0; r < p.row; ++r)
            for (int col = 0; col < p.col; ++col)
                EXPECT_EQ(board->getChipAt(at.x + col, at.y + r) != nullptr, p.isThereChipAt(col, r));
        board->state = GameBoard::STATE::NONE;
    }
}

TEST_F(BoardKeys, TabAndShiftTabStepThroughTheWaitingPiecesAndSwapTheOneInHand) {
    deal({0, -1, 5});
    struct Step {
        Key key;
        int slot;
    };
    // From the first slot; the empty middle slot is passed over, both ways round.
    for (Step s : {Step{Key::Tab, 0}, Step{Key::Tab, 2}, Step{Key::Tab, 0}, Step{Key::BackTab, 2}, Step{Key::BackTab, 0}}) {
        // Null on the first step, when nothing is in hand and Tab takes slot 0. After that Tab
        // goes from 0 to 2 and wraps to 0, and BackTab wraps from 0 to 2.
        Block* before = held();
        press(s.key);
        ASSERT_NE(held(), nullptr);
        EXPECT_EQ(held()->slot, s.slot);
        if (before && before != held()) {
            EXPECT_EQ(before->transform().localPosition(), before->homePosition) << "the swapped piece is back in its slot";
            EXPECT_EQ(before->state, Block::STATE::WAITING_INTERACTION);
        }
    }
}

TEST_F(BoardKeys, TheStartSquareFitsAndTheArrowsStayOnTheBoard) {
    // Only the bottom-right corner is free: the piece starts there, and the arrows stop at the edges.
    for (int y = 0; y < 10; ++y) fillRow(y, y >= 8 ? std::initializer_list<int>{8, 9} : std::initializer_list<int>{});
    deal({9, -1, -1});  // a 2 x 2 piece with one gap
    press(Key::Num1);
    ASSERT_TRUE(control()->cursor());
    // From (8, 8) the piece already reaches column 9 and row 9, so Right and Down have nowhere to
    // go.
    EXPECT_EQ(control()->cursor()->x, 8);
    EXPECT_EQ(control()->cursor()->y, 8);
    keys({Key::Right, Key::Right, Key::Down, Key::Down});
    EXPECT_EQ(control()->cursor()->x, 8);
    EXPECT_EQ(control()->cursor()->y, 8);
    // Column 0 is eight presses away, so the last four push against the edge. The squares on the
    // way hold chips: moving does not need a fit.
    for (int i = 0; i < 12; ++i) press(Key::Left);
    EXPECT_EQ(control()->cursor()->x, 0);
}

TEST_F(BoardKeys, ADropThatDoesNotFitShakesAndKeepsThePiece) {
    // Leaves one free square in row 5, too narrow for this piece, so a drop there is refused at
    // any column.
    fillRow(5, {0});
    deal({5, -1, -1});  // two squares side by side
    press(Key::Num1);
    while (control()->cursor()->y < 5) press(Key::Down);
    while (control()->cursor()->y > 5) press(Key::Up);
    const auto before = rows();
    // Sent without press(), which would also run the release frame; the shake is checked one frame
    // after the key goes down.
    input.keyEvent(Key::Space, true);
    step();
    EXPECT_TRUE(control()->shaking());
    EXPECT_NE(held(), nullptr) << "kept in hand";
    EXPECT_EQ(rows(), before);
    input.keyEvent(Key::Space, false);
    // Dividing by 0.025 s turns the duration into frames; the cast drops any fraction, which the
    // two extra frames make up for.
    frames(static_cast<int>(BoardKeyControl::SHAKE_DURATION / 0.025f) + 2);
    step();
    EXPECT_FALSE(control()->shaking());
    EXPECT_EQ(board->landingAt(held()->transform().localPosition().xy(), *held()), std::nullopt)
        << "back on its square once the shake ends";
}

TEST_F(BoardKeys, TheBackKeyAndAnUnpluggedControllerSendThePieceHome) {
    for (bool unplug : {false, true}) {
        SCOPED_TRACE(unplug ? "controller unplugged" : "back key");
        board->clearAllBlocksAndChips();
        deal({0, 1, 5});
        // Sent as a controller key, so that unplugging the controller concerns the piece in hand.
        press(Key::Tab, true);
        ASSERT_NE(held(), nullptr);
        Block* b = held();
        if (unplug) input.padUnplugged();
        else input.backKey();
        step();
        EXPECT_EQ(board->state, GameBoard::STATE::RETURNING_BLOCK);
        EXPECT_FALSE(control()->cursor());
        EXPECT_FALSE(board->heldByKeys);
        // 40 frames are 1 s, long enough for the flight home to end.
        frames(40);
        EXPECT_EQ(b->transform().localPosition(), b->homePosition);
        EXPECT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION);
        board->state = GameBoard::STATE::NONE;
    }
}

TEST_F(BoardKeys, KeysWaitWhileTheBoardIsBusyAndLeaveAPointerDragAlone) {
    deal({0, 1, 5});
    for (auto busy : {GameBoard::STATE::SHOWING_DIALOG, GameBoard::STATE::ITEM_PANEL, GameBoard::STATE::GAME_OVER}) {
        board->state = busy;
        keys({Key::Num1, Key::Tab, Key::Enter});
        EXPECT_FALSE(control()->cursor());
        EXPECT_EQ(board->movingBlock.get(), nullptr);
        EXPECT_EQ(board->state, busy);
    }
    // A piece picked up by the pointer: the arrows and Enter do not move or drop it.
    board->state = GameBoard::STATE::WAITING_INTERACTION;
    // The drag is set up directly on the board and the piece, without the key control taking part.
    Block* b = board->slots[0]->block.get();
    board->movingBlock = b;
    b->startMoving(dropPointFor(*b, 3, 3));
    board->state = GameBoard::STATE::MOVING_BLOCK;
    const engine::Vec3 at = b->transform().localPosition();
    keys({Key::Right, Key::Enter});
    EXPECT_EQ(b->transform().localPosition(), at);
    EXPECT_EQ(board->state, GameBoard::STATE::MOVING_BLOCK);
}

}  // namespace
}  // namespace gameplaytest
