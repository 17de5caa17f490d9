/*
 * Tests how a saved game snapshot is stored, restored and refused. A snapshot is written through
 * ResumeManager or localSave, a restart or a damaged file is staged, and then hasSaved and load
 * are asked. The checks look at the manager's static resumeData and saved flag and at the files in
 * the test's folder. Both questions examine the stored file, so either may move an unusable one
 * aside, while load is the one that fills resumeData. Order matters, because a second save turns
 * the first into the backup.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ProcessTest.h"
#include "SampleRecords.h"
#include "engine/core/Log.h"
#include "game/persistence/SaveDataError.h"

namespace {
namespace fs = std::filesystem;

class ResumeManagerTest : public ProcessTest {
protected:
    std::string file() const { return localSave::createPass(ResumeManager::name); }
    // The time stamp is fixed text, so these tests need the clock to stand at that moment when a
    // file is set aside. The extra part is for a name already taken, as with "-2".
    std::string brokenFile(const std::string& path, const char* extra = "") const {
        return path + ".broken-20261223-083000" + extra;
    }
    /// The bytes a snapshot is stored as.
    std::string storedBytes(const ResumeData& snapshot) {
        // Goes past ResumeManager and its resumeData, so records with impossible values can be
        // stored too. The file is deleted again because the cases write their own bytes later.
        localSave::saveEncrypt(snapshot, ResumeManager::name);
        const std::string bytes = fileBytes(file());
        localSave::deleteData(ResumeManager::name);
        return bytes;
    }
};

/// A snapshot whose squares go through every square state and every chip type (none,
/// without a cat, cats 1 … 20), with the pieces in the given states.
ResumeData everyKindOfSquare(const std::vector<int>& pieceStates) {
    ResumeData r;
    r.state = 7;
    r.curLevel = 5;
    r.score = 12345;
    r.eraseStock = 2;
    r.waitingBlocksCleared = true;
    r.itemChangeHasGot = true;
    r.openedCats = {2, 9};
    // Chip types repeat after 22 squares and states after 3, so their pairs repeat after 66, and
    // 100 squares meet them all. Square 21 gets state 0 and type 20, square 22 gets state 1 and
    // type -1.
    for (int i = 0; i < ResumeManager::SQUARE_COUNT; ++i) {
        const int type = i % 22 - 1;
        r.squareItems.emplace_back(i % 3, type, type > 0 && i % 2 == 0);
    }
    // Shape 22 is accepted while 23 is refused further down. The array holds three patterns, so
    // more than three piece states would read past its end.
    const int patterns[] = {0, 11, 22};
    for (std::size_t slot = 0; slot < pieceStates.size(); ++slot)
        r.blockItems.emplace_back(static_cast<int>(slot), pieceStates[slot], patterns[slot], slot != 1);
    r.displayingCanNotSet = true;
    r.initialLevel = 4;
    r.isComplete = true;
    return r;
}

TEST_F(ResumeManagerTest, ASnapshotComesBackAsItWasSaved) {
    // Every piece state: NONE … SET, three pieces at a time.
    for (const std::vector<int>& pieces : {std::vector<int>{0, 1, 2}, {3, 4, 5}, {6}, {}}) {
        const ResumeData snapshot = everyKindOfSquare(pieces);
        ResumeManager::resumeData = snapshot;
        ResumeManager::save();
        // The restart puts the static members back to their first values, so what load returns has
        // to come from the file. The last two rounds cover a single piece in state 6 and a
        // snapshot with no pieces.
        startProcess();
        EXPECT_TRUE(ResumeManager::hasSaved()) << "before any load";
        EXPECT_FALSE(ResumeManager::saved);
        EXPECT_EQ(ResumeManager::resumeData, ResumeData()) << "asking does not load";
        EXPECT_TRUE(ResumeManager::load());
        EXPECT_TRUE(ResumeManager::saved);
        EXPECT_EQ(ResumeManager::resumeData, snapshot) << pieces.size() << " pieces";
        EXPECT_TRUE(ResumeManager::hasSaved());
    }
}

TEST_F(ResumeManagerTest, ClearForgetsTheSnapshotAndDeletesItsFiles) {
    ResumeManager::resumeData = samples::resume();
    ResumeManager::save();
    ResumeManager::save();  // the second save keeps the first as the backup
    ASSERT_TRUE(fs::exists(localSave::backupPass(ResumeManager::name)));
    // Loading first sets the saved flag, so the check after clear sees it change rather than
    // finding it false from the start.
    ASSERT_TRUE(ResumeManager::load());

    ResumeManager::clear();
    EXPECT_FALSE(ResumeManager::saved);
    EXPECT_TRUE(ResumeManager::resumeData.squareItems.empty());
    EXPECT_TRUE(ResumeManager::resumeData.blockItems.empty());
    EXPECT_TRUE(ResumeManager::resumeData.openedCats.empty());
    EXPECT_EQ(ResumeManager::resumeData.score, samples::resume().score) << "only the lists are emptied";
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_FALSE(fs::exists(localSave::backupPass(ResumeManager::name)));
    EXPECT_FALSE(ResumeManager::hasSaved());
    EXPECT_FALSE(ResumeManager::load());
    ResumeManager::clear();  // nothing left to delete
}

TEST_F(ResumeManagerTest, WithoutAFileThereIsNoSnapshot) {
    ResumeManager::resumeData = samples::resume();
    EXPECT_FALSE(ResumeManager::hasSaved());
    EXPECT_FALSE(ResumeManager::load());
    EXPECT_EQ(ResumeManager::resumeData, samples::resume()) << "nothing loaded, nothing changed";
}

// A snapshot that cannot be restored is set aside once, and the game starts afresh.
TEST_F(ResumeManagerTest, AnUnusableSnapshotIsMovedAsideAndANewGameStarts) {
    const std::string good = storedBytes(everyKindOfSquare({3, 3, 3}));
    // Starts from a fresh good snapshot and changes one thing, so the logged reason can be tied to
    // that change. The pieces are in slots 0, 1 and 2, which is why moving the last to slot 0 puts
    // two in one slot.
    auto changed = [&](const std::function<void(ResumeData&)>& change) {
        ResumeData r = everyKindOfSquare({3, 3, 3});
        change(r);
        return storedBytes(r);
    };
    // The reason is matched as a part of the log line. Several values lie one step outside what is
    // accepted: 99 squares for 100, chip type 21 after 20, slot 3 after 2 and level 20 after 19.
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"not a record file", "no snapshot here", "cannot be loaded"},
        {"cut short", good.substr(0, good.size() - 5), "does not match"},
        {"a much shorter record", localSave::toEncryptedLayout("\x93\x01\x02\x03"), "0 squares instead of 100"},
        {"99 squares", changed([](ResumeData& r) { r.squareItems.pop_back(); }), "99 squares instead of 100"},
        {"a cat that does not exist", changed([](ResumeData& r) { r.squareItems[42].type = 21; }),
         "square 42 holds the chip type 21"},
        {"a square state that does not exist", changed([](ResumeData& r) { r.squareItems[0].state = 3; }),
         "square 0 has the state 3"},
        {"a fourth piece", changed([](ResumeData& r) { r.blockItems.emplace_back(0, 3, 1, true); }), "4 pieces"},
        {"slot 3", changed([](ResumeData& r) { r.blockItems[2].slot = 3; }), "a piece in slot 3"},
        {"two pieces in one slot", changed([](ResumeData& r) { r.blockItems[2].slot = 0; }), "two pieces in slot 0"},
        {"shape 23", changed([](ResumeData& r) { r.blockItems[1].patternID = 23; }), "a piece of shape 23"},
        {"the largest score", changed([](ResumeData& r) { r.score = INT32_MAX; }), "the score 2147483647 is outside"},
        {"a negative score", changed([](ResumeData& r) { r.score = -1; }), "the score -1 is outside"},
        {"the largest erase count", changed([](ResumeData& r) { r.eraseStock = INT32_MAX; }), "the erase count"},
        {"level 20", changed([](ResumeData& r) { r.curLevel = 20; }), "the cat level 20 is outside 0 … 19"},
        {"the smallest starting level", changed([](ResumeData& r) { r.initialLevel = INT32_MIN; }),
         "the starting cat level -2147483648"},
    };
    const struct {
        const char* name;
        bool (*ask)();
    } ways[] = {{"hasSaved", &ResumeManager::hasSaved}, {"load", &ResumeManager::load}};
    // Both functions get the same cases with a fresh file, because whichever is asked first does
    // the check, the move and the logging.
    for (const auto& way : ways)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(way.name) + ": " + c.what);
            writeBytes(file(), c.bytes);
            ResumeManager::resumeData = samples::resume();
            engine::LogCapture log;

            EXPECT_FALSE(way.ask());
            EXPECT_FALSE(ResumeManager::saved);
            EXPECT_EQ(ResumeManager::resumeData, samples::resume()) << "memory untouched";
            EXPECT_FALSE(fs::exists(file()));
            EXPECT_EQ(fileBytes(brokenFile(file())), c.bytes) << "kept beside, unchanged";
            ASSERT_EQ(log.errors().size(), 1u);
            const std::string line = log.errors()[0];
            for (const std::string& part :
                 {std::string("resume_data_zkgd.bytes"), std::string(c.reason),
                  std::string("kept as resume_data_zkgd.bytes.broken-20261223-083000"), std::string("a new game starts")})
                EXPECT_NE(line.find(part), std::string::npos) << part << " in: " << line;

            EXPECT_FALSE(ResumeManager::hasSaved()) << "met once only";
            EXPECT_FALSE(ResumeManager::load());
            EXPECT_EQ(log.errors().size(), 1u);
            // Left in place, this file would hold the name the next round expects, and that
            // round's file would be set aside under a different one.
            fs::remove(brokenFile(file()));
        }
}

TEST_F(ResumeManagerTest, TheBackupServesWhenItLoadsAndIsSetAsideWhenNot) {
    // The first save, with score 100, becomes the backup when the second is stored, so a score of
    // 100 after the damage shows which file was read.
    ResumeData older = samples::resume();
    older.score = 100;
    ResumeManager::resumeData = older;
    ResumeManager::save();
    ResumeManager::resumeData = samples::resume();
    ResumeManager::save();
    const std::string backup = localSave::backupPass(ResumeManager::name);
    writeBytes(file(), "damaged");
    EXPECT_TRUE(ResumeManager::load()) << "the snapshot before the last pause of the same game";
    EXPECT_EQ(ResumeManager::resumeData, older);
    EXPECT_FALSE(fs::exists(brokenFile(file())));

    // The load above left the flag true, and it is put back so that what follows starts with
    // nothing loaded. Now both files are damaged and the main one's usual name is taken, so it
    // gets the suffix -2 while the backup keeps the plain form.
    ResumeManager::saved = false;
    writeBytes(backup, "damaged too");
    writeBytes(brokenFile(file()), "set aside earlier in the same second");
    EXPECT_FALSE(ResumeManager::hasSaved());
    EXPECT_FALSE(localSave::hasFile(ResumeManager::name));
    EXPECT_EQ(fileBytes(brokenFile(file(), "-2")), "damaged") << "an earlier one is not overwritten";
    EXPECT_EQ(fileBytes(brokenFile(backup)), "damaged too");
}

/// Every rename fails, as on a folder the app may no longer change.
class NoRenameFileSystem : public SaveFileSystem {
protected:
    int rename(const char*, const char*) override {
        errno = EACCES;
        return -1;
    }
};

TEST_F(ResumeManagerTest, ASnapshotThatCannotBeMovedAsideStillStartsANewGame) {
    writeBytes(file(), "damaged");
    NoRenameFileSystem noRename;
    SaveFileSystem::use(&noRename);
    engine::LogCapture log;
    EXPECT_FALSE(ResumeManager::hasSaved());
    EXPECT_FALSE(ResumeManager::load());
    EXPECT_TRUE(fs::exists(file())) << "left where it is, not deleted";
    ASSERT_FALSE(log.errors().empty());
    EXPECT_TRUE(log.contains("cannot rename resume_data_zkgd.bytes", engine::LogLevel::Error)) << log.errors()[0];
    // The real file system returns before the save below, which has to succeed, and before
    // noRename goes out of scope.
    SaveFileSystem::use(nullptr);

    // The next pause replaces it with a good snapshot.
    ResumeManager::resumeData = samples::resume();
    ResumeManager::save();
    EXPECT_TRUE(ResumeManager::load());
}

}  // namespace
