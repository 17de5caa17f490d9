/*
 * Plays the board through touches and direct placements and checks its state after each stage:
 * picking up and returning a piece, scoring, the erase wave, dealing new pieces and the end of the
 * game. A placement settles the score and marks the chips at once, while the erasing, fading and
 * dealing need `frames` to run. Most waits are loops with an upper limit, so a board that hangs
 * fails an expectation and does not block the run.
 */
#include "PlayFixture.h"
#include "engine/input/Input.h"
#include "game/gameplay/GameStatus.h"
#include "game/chara/DiveCharaAnimeObjProvider.h"
#include "game/gameplay/SpecialScoreCat.h"
#include "game/persistence/AppDataPath.h"
#include "game/persistence/ScoreManager.h"

using namespace gameplaytest;

TEST_F(Play, TheDragHoldsThePieceAboveTheFingerAndMovesItFarther) {
    board->createBlocks();
    // Pieces cannot be picked up until they have finished appearing; 30 frames cover that.
    frames(30);
    ASSERT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION);
    Slot* s = board->slots[1];
    engine::Vec2 start = s->transform().localPosition().xy();
    board->onTouchBegin(start);
    ASSERT_EQ(board->state, GameBoard::STATE::MOVING_BLOCK);
    Block* held = board->movingBlock.get();
    EXPECT_NEAR(held->transform().localPosition().y, start.y + 1.0f, 1e-5) << "jumps offsetFromTouch above the finger";
    // The finger moves by (0.5, 1), so the piece moves by (0.6, 1.2); the lift of 1.0 is added
    // after the scaling and is not multiplied itself.
    board->onMove({start.x + 0.5f, start.y + 1});
    EXPECT_NEAR(held->transform().localPosition().x, start.x + 0.6f, 1e-5) << "1.2 times the finger's way";
    EXPECT_NEAR(held->transform().localPosition().y, start.y + 1.2f + 1.0f, 1e-5);
    board->onTouchEnd({start.x, start.y + 5});  // far above the board: flies back
    EXPECT_EQ(board->state, GameBoard::STATE::RETURNING_BLOCK);
    // The flight home takes time, and the state stays `RETURNING_BLOCK` until the piece arrives.
    frames(12);
    EXPECT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION);
    EXPECT_EQ(held->transform().localPosition(), held->homePosition);
}

TEST_F(Play, TouchesThatStartNothing) {
    board->createBlocks();
    // Touches the slot right after the deal, with no frame in between, while the board is still in
    // `CREATING_BLOCK`.
    board->onTouchBegin(board->slots[0]->transform().localPosition().xy());
    EXPECT_EQ(board->state, GameBoard::STATE::CREATING_BLOCK) << "no pick-up while the pieces appear";
    frames(30);
    engine::Vec2 between = (board->slots[0]->transform().localPosition().xy() + board->slots[1]->transform().localPosition().xy()) * 0.5f;
    board->onTouchBegin(between);
    EXPECT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION) << "between the slots";
    // The touch is aimed exactly at the slot, so only the disabled piece can be why nothing
    // starts.
    board->blocks[2]->setEnabled(false);
    board->onTouchBegin(board->slots[2]->transform().localPosition().xy());
    EXPECT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION) << "a disabled piece";
}

// A total is 100 per line plus the bonus: five lines give 500 + 300 = 800. The bonus starts at
// three lines, grows by 100 a line up to five and by 50 after that.
TEST_F(Play, ScoresForOneToSevenLines) {
    struct Case { int lines, bonus, total; };
    const Case cases[] = {{1, 0, 100}, {2, 0, 200}, {3, 100, 400}, {4, 200, 600}, {5, 300, 800}, {6, 350, 950}, {7, 400, 1100}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameStatus::AddBonusScore(c.lines), c.bonus) << c.lines;
        // `addScore` adds to the running score, so without the reset each case would carry the
        // totals before it.
        board->setScore(0);
        board->addScore(c.lines, nullptr);
        EXPECT_EQ(board->score(), c.total) << c.lines;
    }
    // Banners are queued from three lines on; seven shows with key 6.
    EXPECT_EQ(board->specialScoreCat, nullptr) << "the fixture's board has no banner";
}

// Row and column have ten squares each and share (9, 9), so 10 + 10 - 1 = 19 chips go.
TEST_F(Play, ARowAndAColumnAtOnceEraseNineteenChipsInAWave) {
    fillRow(9, {9});
    fillColumn(9, {9});
    std::vector<int> scores;
    // Collecting every notification shows that both lines arrive as one value of 200 and not as
    // 100 followed by 200.
    board->ScoreSubscribe.add([&](int s) { scores.push_back(s); });
    place(0, 9, 9);
    EXPECT_EQ(board->score(), 200);
    EXPECT_EQ(scores, std::vector<int>{200}) << "the score is final at placement";
    EXPECT_EQ(board->state, GameBoard::STATE::ERASING_CHIPS);
    int marked = 0;
    for (auto& sq : board->squares) marked += sq.state == Square::STATE::WAITING_ERASE;
    EXPECT_EQ(marked, 19);

    // The wave walks the diagonals from the top left: (9, 0) goes before (0, 9) and (9, 9) last.
    Chip* topRight = board->getChipAt(9, 0);
    // Column plus row gives the diagonal: (9, 0) is on 9, the first one with marked chips, and (9,
    // 9) on 18, the last. Both chips are fetched before the wave starts, while they are still on
    // the board.
    Chip* bottomRight = board->getChipAt(9, 9);
    frames(1);
    EXPECT_NE(topRight->state, Chip::STATE::NORMAL);
    EXPECT_EQ(bottomRight->state, Chip::STATE::NORMAL) << "the last diagonal waits";
    for (int i = 0; i < 80 && board->state != GameBoard::STATE::WAITING_INTERACTION; ++i) frames(1);
    EXPECT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION);
    for (const auto& row : rows()) EXPECT_EQ(row, "..........");
    EXPECT_EQ(board->score(), 200);
}

TEST_F(Play, EveryOtherErasedChipMakesTheSound) {
    // One chip per diagonal on row 0 columns 0..9 (diagonals 0..9): a full row.
    fillRow(0, {9});
    place(0, 9, 0);
    std::vector<int> counters;
    // The counter flips between 0 and 1 and is compared once per frame, so two erases within one
    // frame would cancel out unseen. A single row has one chip on each diagonal, which keeps them
    // apart.
    for (int i = 0; i < 40 && board->state == GameBoard::STATE::ERASING_CHIPS; ++i) {
        int before = board->playSpundCounter;
        frames(1);
        if (board->playSpundCounter != before) counters.push_back(board->playSpundCounter);
    }
    // Starting from 0: the first chip sounds (counter 0 -> 1), the second not (1 -> 0), the third does...
    ASSERT_GE(counters.size(), 3u);
    EXPECT_EQ(counters[0], 1);
    EXPECT_EQ(counters[1], 0);
    EXPECT_EQ(counters[2], 1);
}

TEST_F(Play, TheLastPieceClearingALineDealsNewPiecesWhileTheChipsFade) {
    fillRow(4, {0});
    place(0, 0, 4);  // the only piece
    ASSERT_TRUE(board->blocks.empty());
    bool dealtWhileFading = false;
    for (int i = 0; i < 80; ++i) {
        frames(1);
        // A chip still at (5, 4) beside three new pieces proves the overlap; the flag keeps it,
        // since the chip is gone by the end of the loop.
        if (board->blocks.size() == 3 && board->getChipAt(5, 4)) dealtWhileFading = true;
    }
    EXPECT_TRUE(dealtWhileFading);
    EXPECT_FALSE(board->waitingBlocksCleared);
    EXPECT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION);
    EXPECT_EQ(rows()[4], "..........");
}

TEST_F(Play, NoLineAndNoPieceLeftDealsAtOnceAndNothingFittingEndsTheGame) {
    place(0, 0, 0);
    EXPECT_EQ(board->blocks.size(), 3u) << "the last piece without a line deals three at once";
    EXPECT_EQ(board->state, GameBoard::STATE::CREATING_BLOCK);

    board->clearAllBlocksAndChips();
    board->clearAllChips();
    frames(1);
    // Registers scenes with empty builders, so the load queued at the end of the game has targets
    // without any real screen being built.
    for (int i = 0; i < 5; ++i) ctx.scenes().add("scene " + std::to_string(i), [](engine::Context&) {});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if ((x + y) % 2) board->createChipAt(0, x, y);
    for (auto& sq : board->squares) sq.state = Square::STATE::EMPTY;
    piece(10, 1);  // a 2 x 2 square fits nowhere on a checkerboard
    // Completes no line, as row 0 and column 0 still have gaps, and leaves the square piece in
    // slot 1, so no new deal comes to the rescue.
    place(0, 0, 0, 0);
    EXPECT_EQ(board->state, GameBoard::STATE::SHOWING_DIALOG) << "the game-over dialog offers the item";
    ASSERT_TRUE(CanNotSetBlockDialog::IsActive());
    board->onGameOverDialogResult(CanNotSetBlockDialog::State::Close);
    EXPECT_EQ(board->state, GameBoard::STATE::GAME_OVER);
    // Placing a chip without completing a line scores nothing, so the recorded score is 0.
    EXPECT_EQ(ScoreManager::getLastScoreValue(), 0);
    EXPECT_TRUE(ctx.scenes().loadPending()) << "on to the game clear screen";
}

TEST_F(Play, ErasedCatsDiveAndACatWithoutFramesNeitherHangsTheBoardNorStaysOnIt) {
    // Cat 25 has no frames at all: its own idle animation and its dive cannot load.
    fillRow(4, {0});
    Chip* lost = board->getChipAt(5, 4);
    Chip* known = board->getChipAt(6, 4);
    // Cat 25 stands for the failing load and cat 3 for the working one, both in the same row so
    // that a single clear erases them together.
    for (auto [chip, cat] : {std::pair{lost, 25}, std::pair{known, 3}}) {
        chip->hasCat = true;
        chip->charaID = cat;
        chip->enableAnimation = true;
    }
    // Both are in the collection already: the erase announces nothing and play goes on.
    ProgressManager::setCatOpened(25);
    ProgressManager::setCatOpened(3);
    engine::LogCapture log;
    // The idle animation does not start at once, so this waits up to 2000 frames for the logged
    // error that shows the load was attempted.
    for (int i = 0; i < 2000 && !log.contains("CharaSprites/Idle/25", engine::LogLevel::Error); ++i) frames(1);
    ASSERT_TRUE(log.contains("CharaSprites/Idle/25", engine::LogLevel::Error)) << "its own idle animation was tried";
    frames(2);
    EXPECT_FALSE(lost->isAnimPlaying) << "the failed load does not count as playing for ever";

    auto* divers = DiveCharaAnimeObjProvider::Instance->Parent;
    place(0, 0, 4);
    bool knownDove = false;
    for (int i = 0; i < 80 && board->state != GameBoard::STATE::WAITING_INTERACTION; ++i) {
        frames(1);
        // The dive objects are looked up anew each frame, since they may be created during the
        // wave; `|=` keeps a sighting after the dive is over.
        for (auto* d : divers->getComponentsInChildren<DiveCharaAnimeObj>())
            knownDove |= d->CurrentSetting.CharaID == 3 && d->phase() == DiveCharaAnimeObj::Phase::PLAYING;
    }
    EXPECT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION);
    EXPECT_EQ(rows()[4], "..........");
    EXPECT_TRUE(knownDove);
    // Dives may outlast the wave, so more frames run before the pool is counted. Its count equals
    // the number of children only when no object is still out.
    for (int i = 0; i < 60; ++i) frames(1);
    EXPECT_EQ(DiveCharaAnimeObjProvider::Instance->Pool->Count(), static_cast<int>(divers->childCount()))
        << "both dive objects are back in the pool";
}
