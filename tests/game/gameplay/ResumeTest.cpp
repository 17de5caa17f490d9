/*
 * Saves a running game, starts the board scene again and checks that the same game comes back,
 * including games saved mid-erase, with no pieces left, with nothing that fits, or with damaged
 * files. The usual path is to set up the board, call saveToResume(), call restart() and compare.
 * restart() replaces the board, so Block and Chip pointers taken earlier must not be used after
 * it. Two tests put their own SaveFileSystem in place, to count flushes or refuse writes, and take
 * it out again at the end.
 */
#include <fstream>

#include "BoardFixture.h"
#include <fcntl.h>

#include <cerrno>

#include "engine/core/Log.h"
#include "engine/storage/FolderSyncGroup.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/RecordCodec.h"
#include "game/persistence/ResumeManager.h"
#include "game/persistence/SaveFileSystem.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/SaveNotice.h"
#include "game/persistence/ScoreManager.h"
#include "game/persistence/localSave.h"

using namespace gameplaytest;
namespace fs = std::filesystem;

namespace {

struct Resume : BoardFixture {
    Resume() {
        Mirubo::GameBalance::GameBalance::Initarize(board);
        // Somewhere for a game that ends to go.
        for (int i = 0; i < 5; ++i) ctx.scenes().add("scene " + std::to_string(i), [](engine::Context&) {});
    }
    /// The board scene starting again: the old board goes, a new one sets itself up.
    void restart() {
        // destroy() is followed by a frame so that the old board is gone before the new one is
        // built. Restoring is done by the time this method returns: the tests read the board
        // straight after it, with no further frame.
        board->gameObject()->destroy();
        frames(1);
        board = GameScene::buildBoard();
        board->gameObject()->setActive(true);
    }
    fs::path snapshotFile() const { return dir / "resume_data_zkgd.bytes"; }
    struct SquareView {
        std::string rows;
        bool operator==(const SquareView&) const = default;
    };
    std::string squaresText() const {
        // One entry per square: the state number, then "." for no chip, "#" for a plain chip, or
        // "c" and the cat's number, so a chip with cat 7 ends in "c7". Including the state tells
        // an EMPTY square that holds a chip from a CHIP_EXISTS one.
        std::string out;
        for (const Square& sq : board->squares) {
            const Chip* c = sq.chip.get();
            out += std::to_string(static_cast<int>(sq.state)) + (c ? (c->hasCat ? "c" + std::to_string(c->charaID) : "#") : ".") + " ";
        }
        return out;
    }
};

}  // namespace

TEST_F(Resume, EverySquareStateAndPieceStateComesBack) {
    board->createChipAt(0, 0, 0);  // CHIP_EXISTS
    Chip* cat = board->createChipAt(0, 5, 5);
    // Square state and chip are separate: this square is EMPTY though it holds a chip, and both
    // facts must survive.
    board->square(5, 5).state = Square::STATE::EMPTY;
    cat->hasCat = true;
    cat->charaID = 7;
    board->createChipAt(0, 9, 9);
    board->square(9, 9).state = Square::STATE::EMPTY;
    board->setScore(1234);
    Block* waiting = piece(16, 0);
    Block* dragged = piece(22, 1);
    dragged->startMoving({1, 1});  // picked up when the app went to the back
    Block* growing = board->createBlockAtSlot(6, 2);
    growing->startDisplaying();
    dragged->setLocatable(false);
    (void)waiting;
    const std::string before = squaresText();

    board->saveToResume();
    ASSERT_TRUE(fs::exists(snapshotFile()));
    restart();
    EXPECT_EQ(squaresText(), before);
    EXPECT_EQ(board->score(), 1234);
    ASSERT_EQ(board->blocks.size(), 3u);
    const int ids[] = {16, 22, 6};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(board->blocks[static_cast<std::size_t>(i)]->slot, i);
        EXPECT_EQ(board->blocks[static_cast<std::size_t>(i)]->pattern->ID, ids[i]);
        EXPECT_EQ(board->blocks[static_cast<std::size_t>(i)]->state, Block::STATE::INITIAL_ANIMATION) << "all grow in together";
    }
    EXPECT_TRUE(board->blocks[1]->locatable) << "the restored board tests the fit afresh";
    frames(12);
    EXPECT_EQ(board->blocks[1]->transform().localPosition(), board->slots[1]->transform().localPosition())
        << "the dragged piece is back in its slot";
    EXPECT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION);
    EXPECT_TRUE(fs::exists(snapshotFile())) << "kept until a newer snapshot replaces it or the game ends";

    restart();  // killed before the next pause: the next start finds the same game
    EXPECT_EQ(squaresText(), before);
    EXPECT_EQ(board->score(), 1234);
    board->showGameOverView();
    EXPECT_FALSE(fs::exists(snapshotFile())) << "the game ended";
    EXPECT_FALSE(ResumeManager::hasSaved());
    restart();
    EXPECT_EQ(board->score(), 0) << "an ended game never comes back";
}

TEST_F(Resume, AGameSavedMidEraseNeitherBringsChipsBackNorScoresThemAgainAndPlaysOn) {
    // Paused while the wave after a placement runs, with a piece still waiting or after
    // the last one, whose snapshot holds no pieces at all.
    for (const bool lastPiece : {false, true}) {
        SCOPED_TRACE(lastPiece ? "after the last piece" : "a piece still waiting");
        // The second round starts on the board restored by the first, so its pieces and chips are
        // cleared.
        board->clearAllBlocksAndChips();
        board->clearAllChips();
        for (int x = 0; x < 9; ++x) board->createChipAt(0, x, 3);
        board->createChipAt(0, 2, 7);
        for (auto& sq : board->squares) sq.state = Square::STATE::EMPTY;
        Block* one = piece(0);
        if (!lastPiece) piece(9, 2);
        // Fills the last gap in row 3, at column 9, which completes the row.
        ASSERT_TRUE(board->putBlockAt(board->convPosToBlockCoord(9, 3, *one).xy(), *one));
        board->deteleBlock(one);
        // Marking returns the points, and they are added here, before the wave starts; the
        // restored game must therefore not add them again.
        board->addScore(board->markDeletableChips(), nullptr);
        board->state = GameBoard::STATE::ERASING_CHIPS;
        board->counter = 0;
        frames(3);  // the wave has begun on the left of the row, the right is still marked
        int started = 0, marked = 0;
        for (int x = 0; x < 10; ++x) {
            started += board->getChipAt(x, 3) && board->getChipAt(x, 3)->state >= Chip::STATE::ERASIING;
            marked += board->square(x, 3).state == Square::STATE::WAITING_ERASE;
        }
        // Guards the test itself: unless some chips are erasing and others are still only marked,
        // the snapshot would not be taken mid-wave.
        ASSERT_GT(started, 0);
        ASSERT_GT(marked, 0);
        const int score = board->score();
        board->saveToResume();
        restart();
        EXPECT_EQ(board->score(), score) << "scored once, at placement";
        EXPECT_EQ(rows()[3], "..........") << "no erased chip comes back";
        EXPECT_TRUE(board->getChipAt(2, 7)) << "no other chip is lost";
        EXPECT_EQ(board->blocks.size(), lastPiece ? 3u : 1u) << "the pieces the erase would have dealt";
        frames(40);
        EXPECT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION);
        EXPECT_EQ(board->score(), score);
        for (Block* b : board->blocks) EXPECT_EQ(b->state, Block::STATE::WAITING_INTERACTION) << "ready to be dragged";
    }
}

TEST_F(Resume, ARestoredGameWhereNothingFitsEndsWithTheLevelItCompleted) {
    ProgressManager::progressData = ProgressData();
    ProgressManager::setCatLevel(2);
    ScoreManager::scoreData = ScoreData();
    ScoreManager::setAccumulatedScore(5000);
    // Chips stand where x + y is odd, so any 2 x 2 area holds two of them; at (0, 0) they are (1,
    // 0) and (0, 1).
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            if ((x + y) % 2) board->createChipAt(0, x, y);
    for (auto& sq : board->squares) sq.state = Square::STATE::EMPTY;
    piece(10, 1);  // a 2 x 2 square fits nowhere on a checkerboard
    // The stored cat level is 2 while this game has reached 3, so the 3 expected at the end has to
    // come from the snapshot.
    board->initialLevel = 2;
    board->curLevel = 3;
    board->IsCompletedLevel = true;
    board->setScore(800);
    board->saveToResume();
    restart();
    EXPECT_EQ(board->state, GameBoard::STATE::SHOWING_DIALOG) << "the game-over dialog opens at once";
    ASSERT_TRUE(CanNotSetBlockDialog::IsActive());
    board->onGameOverDialogResult(CanNotSetBlockDialog::State::Close);
    EXPECT_EQ(board->state, GameBoard::STATE::GAME_OVER);
    EXPECT_EQ(ProgressManager::getCatLevel(), 3) << "the level completed before the pause is kept";
    EXPECT_EQ(ScoreManager::getAccumulatedScore(), 0) << "and counting starts again for the next one";
    EXPECT_EQ(ScoreManager::getLastScoreValue(), 800);
}

TEST_F(Resume, EachPauseWritesEveryRecordOnceSoTheBackupHoldsThePreviousPause) {
    SaveManager::Initarize();
    ScoreManager::scoreData = ScoreData();
    const fs::path scores = dir / "score_data_zkgd.bytes";
    auto accumulatedIn = [](const fs::path& file) {
        // Undoes the file's encrypted layout, then unpacks the record, so the test sees what is on
        // disk and not the copy in memory.
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return RecordCodec::unpack<ScoreData>(localSave::fromEncryptedLayout(bytes)).accumulatedScore;
    };
    // The real system, counting the flushes of the files' own data.
    struct CountingFlushes : SaveFileSystem {
        int flushes = 0;
        // Counts and then does the real flush, so the files are still written as usual.
        int fsync(int fd) override {
            ++flushes;
            return SaveFileSystem::fsync(fd);
        }
    } counting;
    SaveFileSystem::use(&counting);
    for (int pause = 1; pause <= 3; ++pause) {
        ScoreManager::setAccumulatedScore(pause * 100);
        // Counted afresh for each pause, or the totals would run up across the three.
        counting.flushes = 0;
        {
            // Its scope closes before lastFlushCount() is read, so the count covers the whole
            // pause.
            engine::FolderSyncGroup saving;  // as the app goes to the background
            ctx.broadcastPause(true);
        }
        EXPECT_EQ(counting.flushes, 4) << "pause " << pause << ": the four records' new files, nothing twice, "
                                       << "no backup written out again";
        EXPECT_EQ(engine::FolderSyncGroup::lastFlushCount(), 1) << "and their folder once";
        ctx.broadcastPause(false);
    }
    // counting is a local object, so it must be out of use before the test returns.
    SaveFileSystem::use(nullptr);
    EXPECT_EQ(accumulatedIn(scores), 300);
    // The pauses save 100, 200 and 300, so the file holds 300 and its backup 200.
    EXPECT_EQ(accumulatedIn(scores.string() + ".bak"), 200) << "the last good file before this pause";
    EXPECT_TRUE(fs::exists(snapshotFile()));
    SaveManager::Intc()->gameObject()->destroy();
    frames(1);
}

/// A save folder the app can read but no longer change: nothing can be created, renamed or deleted.
class ReadOnlyFolder : public SaveFileSystem {
protected:
    int open(const char* path, int flags, unsigned mode) override {
        // An open with O_CREAT is refused even for a file that exists; plain opens go through,
        // which lets restart() read the snapshot.
        if (flags & O_CREAT) return refuse();
        return SaveFileSystem::open(path, flags, mode);
    }
    int rename(const char*, const char*) override { return refuse(); }
    int unlink(const char*) override { return refuse(); }
    int link(const char*, const char*) override { return refuse(); }

private:
    static int refuse() {
        // Reports failure as the system calls do, with -1 and errno, so callers meet it like a
        // real read-only file system.
        errno = EROFS;
        return -1;
    }
};

TEST_F(Resume, AGameInAFolderThatCannotBeWrittenPlaysOn) {
    board->createChipAt(0, 4, 4);
    board->square(4, 4).state = Square::STATE::EMPTY;
    piece(0, 0);
    board->setScore(700);
    // Saved while writing still works, so there is a game for restart() to load.
    board->saveToResume();
    ReadOnlyFolder readOnly;
    SaveFileSystem::use(&readOnly);
    SaveNotice::reset();
    engine::LogCapture log;
    ASSERT_NO_THROW(restart());
    EXPECT_EQ(board->score(), 700) << "the saved game is played";
    ASSERT_NO_THROW(ctx.broadcastPause(true));
    ctx.broadcastPause(false);
    EXPECT_FALSE(log.errors().empty()) << "the failed save is logged";
    EXPECT_TRUE(SaveNotice::wasRaised(SaveNotice::Kind::CANNOT_SAVE)) << "and the player is told";
    EXPECT_NO_THROW(board->showGameOverView());
    // unlink is refused here, so the answer cannot rest on the file being gone.
    EXPECT_FALSE(ResumeManager::hasSaved()) << "the ended game is not offered again in this run";
    SaveFileSystem::use(nullptr);
    SaveNotice::reset();
}

TEST_F(Resume, AnUnreadableSnapshotIsSetAsideAndANewGameStarts) {
    std::ofstream(snapshotFile(), std::ios::binary) << "not a saved game at all";
    restart();
    EXPECT_EQ(board->blocks.size(), 3u) << "a new game is dealt";
    EXPECT_EQ(board->score(), 0);
    bool keptAside = false;
    // Only the ".broken-" part of the name is looked for, so the test does not depend on what
    // follows it.
    for (auto& e : fs::directory_iterator(dir)) keptAside |= e.path().filename().string().find(".broken-") != std::string::npos;
    EXPECT_TRUE(keptAside) << "the broken file is kept for support";
    EXPECT_FALSE(fs::exists(snapshotFile()));
}

TEST_F(Resume, AGameSavedBetweenItsLastPieceAndTheNextDealComesBackWithNewPieces) {
    for (int x = 0; x < 4; ++x) board->createChipAt(0, x, 6);
    board->setScore(300);
    // With no pieces in the snapshot, a plain restore would leave nothing to drag, so new ones
    // have to be dealt.
    ASSERT_TRUE(board->blocks.empty()) << "the three pieces are down, the wave still runs";
    board->saveToResume();
    restart();
    EXPECT_EQ(board->blocks.size(), 3u);
    frames(40);
    EXPECT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION);
    EXPECT_EQ(board->blocks.size(), 3u) << "a player who comes back can go on";
    EXPECT_EQ(rows()[6], "####......");
    EXPECT_EQ(board->score(), 300);
}

TEST_F(Resume, AMoveFileThatCannotBeReadDoesNotStopTheResumedGame) {
    board->moveRecorder.beginGame(ctx, 0, 0);
    piece(10, 0);
    // An empty file, JSON cut off in the middle, and complete JSON of the wrong shape, a list
    // rather than an object.
    for (const char* bytes : {"", "{ \"version\": 1, \"moves\": [", "[1, 2, 3]"}) {
        SCOPED_TRACE(bytes);
        board->saveToResume();
        // Written after the save, so the damaged file is what restart() finds.
        std::ofstream(dir / MoveRecord::FILE_NAME, std::ios::trunc) << bytes;
        restart();
        EXPECT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION);
        EXPECT_EQ(board->blocks.size(), 1u);
        EXPECT_TRUE(board->moveRecorder.record().truncated) << "its replay would start in the middle";
    }
}

TEST_F(Resume, FoundCatsThatDoNotExistAreDroppedAndTheCatsThatMayAppearFollowTheRestoredLevel) {
    piece(0, 0);
    // 0, -4, 21 and 32 lie outside 1 to 20 and are dropped; 3 and 20 are kept, in their saved
    // order.
    board->openedCats = {3, 0, 21, -4, 32, 20};
    board->curLevel = 5;
    board->IsCompletedLevel = true;
    board->saveToResume();
    // Started before restart(), because the error is logged while the game is being restored.
    engine::LogCapture log;
    restart();
    EXPECT_EQ(board->openedCats, (std::vector<int>{3, 20})) << "only cats 1-20 become collection bits";
    EXPECT_TRUE(log.contains("21", engine::LogLevel::Error));
    EXPECT_EQ(board->curLevel, 5);
    EXPECT_EQ(board->eavailableCharaIDs.CharaIDs, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "cats up to level 5's";
}
