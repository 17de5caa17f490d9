#include <fstream>

#include "BoardFixture.h"
#include "game/persistence/ResumeManager.h"
#include "game/persistence/ScoreManager.h"

using namespace gameplaytest;
namespace fs = std::filesystem;

namespace {

struct Resume : BoardFixture {
    Resume() { Mirubo::GameBalance::GameBalance::Initarize(board); }
    /// The board scene starting again: the old board goes, a new one sets itself up.
    void restart() {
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
    EXPECT_FALSE(fs::exists(snapshotFile())) << "a snapshot is used once";
    EXPECT_FALSE(ResumeManager::hasSaved());
}

TEST_F(Resume, AGameSavedMidEraseNeitherBringsChipsBackNorScoresThemAgain) {
    for (int x = 0; x < 9; ++x) board->createChipAt(0, x, 3);
    board->createChipAt(0, 2, 7);
    for (auto& sq : board->squares) sq.state = Square::STATE::EMPTY;
    Block* one = piece(0);
    ASSERT_TRUE(board->putBlockAt(board->convPosToBlockCoord(9, 3, *one).xy(), *one));
    board->deteleBlock(one);
    board->addScore(board->markDeletableChips(), nullptr);
    board->state = GameBoard::STATE::ERASING_CHIPS;
    board->counter = 0;
    frames(3);  // the wave has begun on the left of the row, the right is still marked
    int started = 0, marked = 0;
    for (int x = 0; x < 10; ++x) {
        started += board->getChipAt(x, 3) && board->getChipAt(x, 3)->state >= Chip::STATE::ERASIING;
        marked += board->square(x, 3).state == Square::STATE::WAITING_ERASE;
    }
    ASSERT_GT(started, 0);
    ASSERT_GT(marked, 0);
    const int score = board->score();
    board->saveToResume();
    restart();
    EXPECT_EQ(board->score(), score) << "scored once, at placement";
    EXPECT_EQ(rows()[3], "..........") << "no erased chip comes back";
    EXPECT_TRUE(board->getChipAt(2, 7)) << "no other chip is lost";
    frames(40);
    EXPECT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION);
    EXPECT_EQ(board->score(), score);
}

TEST_F(Resume, AnUnreadableSnapshotIsSetAsideAndANewGameStarts) {
    std::ofstream(snapshotFile(), std::ios::binary) << "not a saved game at all";
    restart();
    EXPECT_EQ(board->blocks.size(), 3u) << "a new game is dealt";
    EXPECT_EQ(board->score(), 0);
    bool keptAside = false;
    for (auto& e : fs::directory_iterator(dir)) keptAside |= e.path().filename().string().find(".broken-") != std::string::npos;
    EXPECT_TRUE(keptAside) << "the broken file is kept for support";
    EXPECT_FALSE(fs::exists(snapshotFile()));
}

TEST_F(Resume, AGameSavedBetweenItsLastPieceAndTheNextDealComesBackWithNewPieces) {
    for (int x = 0; x < 4; ++x) board->createChipAt(0, x, 6);
    board->setScore(300);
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
    for (const char* bytes : {"", "{ \"version\": 1, \"moves\": [", "[1, 2, 3]"}) {
        SCOPED_TRACE(bytes);
        board->saveToResume();
        std::ofstream(dir / MoveRecord::FILE_NAME, std::ios::trunc) << bytes;
        restart();
        EXPECT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION);
        EXPECT_EQ(board->blocks.size(), 1u);
        EXPECT_TRUE(board->moveRecorder.record().truncated) << "its replay would start in the middle";
    }
}
