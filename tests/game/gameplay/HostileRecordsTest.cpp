// Records that decode but hold the int32 limits in a number: the run reads them at start, the
// board restores or starts a game on them, scores a line, is paused and ends, and nothing
// overflows (the sanitizer build stops at the first undefined sum).
#include <climits>
#include <functional>

#include "BoardFixture.h"
#include "engine/core/Log.h"
#include "game/persistence/GameMetaData.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/RecordsAtStart.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/ScoreManager.h"
#include "game/persistence/localSave.h"

using namespace gameplaytest;

namespace {

// The four records a run reads at start, kept together so that a test can change one number and
// leave the others valid. startRunOn() writes each under its own name.
struct Records {
    ProgressData progress;
    ScoreData scores;
    ResumeData snapshot;
    GameMetaData meta;
};

/// A player well into the game, paused with a row one chip short and a single chip waiting.
Records playing() {
    Records r;
    r.progress.catLevel = 3;
    // Bits 0, 1 and 3 are set, so three cats are open and there is a gap at bit 2.
    r.progress.catsOpened = 0b1011;
    r.progress.gamesPlayed = 40;
    r.scores.ranking.emplace_back(9000, engine::DateTime{2026, 12, 1, 10, 0, 0, 0});
    r.scores.lastScore = r.scores.ranking[0];
    r.scores.accumulatedScore = 2500;
    r.snapshot.state = 2;
    r.snapshot.curLevel = r.snapshot.initialLevel = 3;
    r.snapshot.score = 1200;
    r.snapshot.eraseStock = 4;
    r.snapshot.openedCats = {2};
    // The 100 squares are stored row by row, with i / 10 as the row and i % 10 as the column.
    // Indices 30 to 38 hold chips and 39 is the gap; 34 gets another type and a set flag. The
    // table below changes one empty square, 5, and one with a chip, 34.
    for (int i = 0; i < 100; ++i) {
        const bool chip = i / 10 == 3 && i % 10 < 9;
        r.snapshot.squareItems.emplace_back(chip ? 1 : 0, chip ? (i == 34 ? 2 : 0) : -1, i == 34);
    }
    r.snapshot.blockItems = {BlockItem(0, 3, 0, true), BlockItem(2, 3, 9, true)};
    r.meta.CloseToOpenAppCount = 12;
    r.meta.TotalGameCount = 40;
    return r;
}

struct HostileRecords : BoardFixture {
    HostileRecords() {
        for (int i = 0; i < 5; ++i) ctx.scenes().add("scene " + std::to_string(i), [](engine::Context&) {});
        live = board;
    }
    // Acts out a fresh start of the app on the given records: files first, then emptied memory,
    // then the load, then the board. The board comes last because it restores itself from what was
    // loaded.
    void startRunOn(const Records& r) {
        // The old board is gone before the new files are written, so nothing it might still save
        // can replace them. After a game that left its scene, live is already empty and there is
        // nothing to destroy.
        if (live) {
            live->gameObject()->destroy();
            frames(1);
        }
        // Written through the game's own encoder, so the files decode and only the number inside
        // them is extreme.
        localSave::saveEncrypt(r.progress, ProgressManager::name);
        localSave::saveEncrypt(r.scores, ScoreManager::name);
        localSave::saveEncrypt(r.snapshot, ResumeManager::name);
        localSave::saveEncrypt(r.meta, SaveManager::name);
        // These are static and would still hold the values of the last pass; emptied, they can be
        // filled only from the files.
        ProgressManager::progressData = ProgressData();
        ScoreManager::scoreData = ScoreData();
        ResumeManager::resumeData = ResumeData();
        ResumeManager::saved = ResumeManager::ended = false;
        SaveManager::m_meta.reset();
        // The load runs again in every pass, so its own state is reset first, just as the pause
        // and end flags were above.
        RecordsAtStart::reset();
        RecordsAtStart::load();
        board = GameScene::buildBoard();
        board->gameObject()->setActive(true);
        live = board;
    }
    /// The board until a game that ends leaves its scene.
    engine::Ref<GameBoard> live;
};

}  // namespace

TEST_F(HostileRecords, EveryNumberOfEveryRecordAtTheInt32LimitsPlaysWithoutFault) {
    using Change = std::function<void(Records&, std::int32_t)>;
    // Each entry changes one number, and one of them also marks the game completed. 25 entries
    // with two values each make 50 runs. For the cats' bit sets the cast turns INT32_MIN into the
    // top bit alone and INT32_MAX into all the other 31 bits.
    const std::vector<std::pair<const char*, Change>> fields = {
        {"progress version", [](Records& r, std::int32_t v) { r.progress.currentVersion = v; }},
        {"cat level", [](Records& r, std::int32_t v) { r.progress.catLevel = v; }},
        {"cats opened", [](Records& r, std::int32_t v) { r.progress.catsOpened = static_cast<std::uint32_t>(v); }},
        {"cats read", [](Records& r, std::int32_t v) { r.progress.catsInfoRead = static_cast<std::uint32_t>(v); }},
        {"exchange items", [](Records& r, std::int32_t v) { r.progress.itemChangeCount = v; }},
        {"back items", [](Records& r, std::int32_t v) { r.progress.itemBackCount = v; }},
        {"games played", [](Records& r, std::int32_t v) { r.progress.gamesPlayed = v; }},
        {"scores version", [](Records& r, std::int32_t v) { r.scores.currentVersion = v; }},
        {"last score", [](Records& r, std::int32_t v) { r.scores.lastScore->score = v; }},
        {"best score", [](Records& r, std::int32_t v) { r.scores.ranking[0].score = v; }},
        {"accumulated score", [](Records& r, std::int32_t v) { r.scores.accumulatedScore = v; }},
        {"board state", [](Records& r, std::int32_t v) { r.snapshot.state = v; }},
        {"game level", [](Records& r, std::int32_t v) { r.snapshot.curLevel = v; }},
        {"game level, completed", [](Records& r, std::int32_t v) { r.snapshot.curLevel = v; r.snapshot.isComplete = true; }},
        {"starting level", [](Records& r, std::int32_t v) { r.snapshot.initialLevel = v; }},
        {"game score", [](Records& r, std::int32_t v) { r.snapshot.score = v; }},
        {"erase count", [](Records& r, std::int32_t v) { r.snapshot.eraseStock = v; }},
        {"cat found in the game", [](Records& r, std::int32_t v) { r.snapshot.openedCats[0] = v; }},
        {"square state", [](Records& r, std::int32_t v) { r.snapshot.squareItems[5].state = v; }},
        {"chip type", [](Records& r, std::int32_t v) { r.snapshot.squareItems[34].type = v; }},
        {"piece slot", [](Records& r, std::int32_t v) { r.snapshot.blockItems[1].slot = v; }},
        {"piece state", [](Records& r, std::int32_t v) { r.snapshot.blockItems[0].state = v; }},
        {"piece shape", [](Records& r, std::int32_t v) { r.snapshot.blockItems[1].patternID = v; }},
        {"launches", [](Records& r, std::int32_t v) { r.meta.CloseToOpenAppCount = v; }},
        {"games started", [](Records& r, std::int32_t v) { r.meta.TotalGameCount = v; }},
    };
    engine::LogCapture quiet;
    for (const auto& [what, change] : fields)
        for (const std::int32_t value : {INT32_MAX, INT32_MIN}) {
            SCOPED_TRACE(std::string(what) + " = " + std::to_string(value));
            Records r = playing();
            change(r, value);
            startRunOn(r);
            // Whatever the file held, the level must come back inside the range, since it can
            // choose entries by index. The same bounds are checked again after the game has ended.
            EXPECT_GE(ProgressManager::getCatLevel(), 0);
            EXPECT_LE(ProgressManager::getCatLevel(), ProgressManager::MAX_CAT_LEVEL);
            frames(12);  // the pieces grow in
            // Score a line with whatever waits (the row is one chip short when the game came back).
            if (live && board->state == GameBoard::STATE::WAITING_INTERACTION && !board->blocks.empty()) {
                // Reached only if the board survived the start and really waits with a piece; some
                // of the changed numbers may end the game or leave no piece.
                Block* b = board->blocks.front();
                bool placed = false;
                // Looks for the first place that fits, rows from 0 upwards and columns from 9
                // downwards. The placed flag in both conditions stops the two loops together.
                for (int y = 0; y < 10 && !placed; ++y)
                    for (int x = 9; x >= 0 && !placed; --x)
                        if (board->canPutBlockAt(x, y, *b->pattern))
                            placed = board->putBlockAt(board->convPosToBlockCoord(x, y, *b).xy(), *b);
                ASSERT_TRUE(placed);
                board->deteleBlock(b);
                // At least 1 is passed even when the piece completes no line, so the addition to
                // an extreme score is carried out in every pass that gets here.
                board->addScore(std::max(1, board->markDeletableChips()), nullptr);
                // The test places the piece without a drag, so it sets the erasing state and its
                // counter itself; the 40 frames then run the erasing as in play.
                board->state = GameBoard::STATE::ERASING_CHIPS;
                board->counter = 0;
                frames(40);
            }
            // The game may have ended during those frames, and then board points to an object that
            // is gone. live tells the two apart.
            if (live) {
                // A sum that wrapped past INT32_MAX would show up here as a negative score.
                EXPECT_GE(board->score(), 0);
            }
            // Pausing and coming back makes the board write its snapshot with the extreme number
            // still in play.
            ctx.broadcastPause(true);
            ctx.broadcastPause(false);
            // Ends the game by hand unless it is already over, so the final sums for scores and
            // levels run on the changed number too.
            if (live && board->state != GameBoard::STATE::GAME_OVER) board->showGameOverView();
            EXPECT_GE(ProgressManager::getCatLevel(), 0);
            EXPECT_LE(ProgressManager::getCatLevel(), ProgressManager::MAX_CAT_LEVEL);
            // Carries out the requested scene change now, so the next pass does not start with a
            // load still waiting.
            ctx.scenes().applyPending();
        }
}
