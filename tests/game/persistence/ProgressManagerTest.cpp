/*
 * Exercises the player's progress: the two bit sets of cats, the item count, the flags, the games
 * played and the file they are kept in. The methods work on one static record,
 * ProgressManager::progressData, so a test may write a field directly and then ask through a
 * method, or the other way round. Since that record is shared by the whole process, the tests rely
 * on starting from a new record and a directory without a saved one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "SampleRecords.h"
#include "SaveDirTest.h"
#include "game/persistence/SaveDataError.h"

namespace {

class ProgressManagerTest : public SaveDirTest {};

// Builds a bit set as the record stores it: cat n sits at bit n - 1, so {1, 3} gives 1 | 4 = 5.
// IDs must lie in 1 … 32, because a shift outside 0 … 31 is undefined.
std::uint32_t cats(std::initializer_list<int> ids) {
    std::uint32_t bits = 0;
    for (int id : ids) bits |= 1u << (id - 1);
    return bits;
}

TEST_F(ProgressManagerTest, ANewPlayerStartsAtLevelZeroWithTwoExchangeItems) {
    EXPECT_EQ(ProgressManager::getCatLevel(), 0);
    EXPECT_EQ(ProgressManager::getItemChangeCount(), 2);
    EXPECT_FALSE(ProgressManager::hasHelpSeen());
    EXPECT_EQ(ProgressManager::progressData.itemBackCount, -1);
    EXPECT_EQ(ProgressManager::progressData.currentVersion, ProgressManager::CURRENT_VERSION);
}

TEST_F(ProgressManagerTest, CatBitsExistForIdsOneToThirtyTwoOnly) {
    // On hardware that masks shift counts, an unchecked shift by id - 1 would take 33 to bit 0 and
    // 64 to bit 31, marking cats 1 and 32. For INT_MIN the subtraction itself would overflow.
    for (int id : {0, -1, 33, 64, INT_MIN, INT_MAX}) {
        ProgressManager::setCatOpened(id);
        ProgressManager::setCatsInfoRead(id);
        EXPECT_FALSE(ProgressManager::isCatOpened(id)) << id;
        EXPECT_FALSE(ProgressManager::hasCatsInfoRead(id)) << id;
    }
    EXPECT_EQ(ProgressManager::progressData.catsOpened, 0u) << "no ID wraps round onto another cat";
    EXPECT_EQ(ProgressManager::progressData.catsInfoRead, 0u);
    // Opening a cat must leave its page unread, as the two sets are separate. ID 32 covers the top
    // bit.
    for (int id : {1, 5, 20, 32}) {
        ProgressManager::setCatOpened(id);
        EXPECT_TRUE(ProgressManager::isCatOpened(id)) << id;
        EXPECT_FALSE(ProgressManager::hasCatsInfoRead(id)) << id;
    }
    EXPECT_EQ(ProgressManager::progressData.catsOpened, cats({1, 5, 20, 32}));
}

// Level n makes cats 1 … n + 1 available. At level 2 bits 0 … 2 are asked for: {1, 3} is binary
// 101, bit 1 is clear, and the answer is true. An empty set gives false even though cat 1 is
// missing too, at level 0 as well as at -1.
TEST_F(ProgressManagerTest, IsThereCatNotOpenedLooksAtTheAvailableCats) {
    const struct {
        int level;
        std::uint32_t opened;
        bool expected;
    } cases[] = {
        {0, 0, false},                     // a new player: nothing to mark yet
        {0, cats({1}), false},             // cat 1 is all there is
        {0, cats({2}), true},              // cat 1 missing
        {2, cats({1, 3}), true},           // cat 2 missing
        {2, cats({1, 2, 3}), false},
        {2, cats({1, 2, 3, 9}), false},    // cats beyond the level do not count
        {18, 0x7ffffu, false},             // the last level: cats 1 … 19
        {18, 0x3ffffu, true},
        {31, 0xffffffffu, false},          // all 32 bits: the test stops at the last bit
        {31, 0x7fffffffu, true},
        {32, cats({1}), false},            // the level counts modulo 32
        {-1, 0, false},
        {-1, cats({1}), true},             // a negative level counts as its low five bits (31)
    };
    for (const auto& c : cases) {
        // Written straight into the record, so that levels such as 32 and -1 are tested whatever
        // setCatLevel would do with them.
        ProgressManager::progressData.catLevel = c.level;
        ProgressManager::progressData.catsOpened = c.opened;
        EXPECT_EQ(ProgressManager::isThereCatNotOpened(), c.expected) << "level " << c.level << " opened " << c.opened;
    }
}

// A cat counts as unread when its bit is set in catsOpened and clear in catsInfoRead. Each step
// changes one bit and asks again, so the expected answers depend on the order of the steps.
TEST_F(ProgressManagerTest, IsThereUnreadCatAsksForCollectedCatsWithUnreadPages) {
    EXPECT_FALSE(ProgressManager::isThereUnreadCat());
    ProgressManager::setCatOpened(5);
    EXPECT_TRUE(ProgressManager::isThereUnreadCat());
    ProgressManager::setCatsInfoRead(5);
    EXPECT_FALSE(ProgressManager::isThereUnreadCat());
    ProgressManager::setCatsInfoRead(6);
    EXPECT_FALSE(ProgressManager::isThereUnreadCat()) << "a read page of a cat not collected";
    ProgressManager::setCatOpened(32);
    EXPECT_FALSE(ProgressManager::isThereUnreadCat()) << "only cats 1 … 31 are asked for";
    ProgressManager::setCatOpened(31);
    EXPECT_TRUE(ProgressManager::isThereUnreadCat());
}

TEST_F(ProgressManagerTest, ItemsAndFlags) {
    // One item and two uses: the first brings the count to 0, the second must leave it there.
    ProgressManager::setItemChangeCount(1);
    ProgressManager::consumeItemChange();
    ProgressManager::consumeItemChange();
    EXPECT_EQ(ProgressManager::getItemChangeCount(), 0) << "never below zero";
    ProgressManager::setHelpHasSeen(true);
    ProgressManager::setHasItemChangeUsed(true);
    ProgressManager::setHasCompleteDialogSeen(true);
    ProgressManager::setCatLevel(4);
    EXPECT_TRUE(ProgressManager::hasHelpSeen());
    EXPECT_TRUE(ProgressManager::getHasItemChangeUsed());
    EXPECT_TRUE(ProgressManager::getHasCompleteDialogSeen());
    EXPECT_EQ(ProgressManager::getCatLevel(), 4);
}

TEST_F(ProgressManagerTest, AddGamesPlayedRaisesOnStartGameWithTheNewCount) {
    std::vector<int> seen;
    // OnStartGame is static and outlives the test, while the handler holds the local `seen` by
    // reference, so the handler has to be removed before the test ends. The third game shows that
    // the removal worked: three games are counted but two are seen.
    auto token = ProgressManager::OnStartGame.add([&](int n) { seen.push_back(n); });
    ProgressManager::addGamesPlayed();
    ProgressManager::addGamesPlayed();
    ProgressManager::OnStartGame.remove(token);
    ProgressManager::addGamesPlayed();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(ProgressManager::getGamesPlayed(), 3);
    ProgressManager::progressData.gamesPlayed = INT_MAX;
    ProgressManager::addGamesPlayed();
    EXPECT_EQ(ProgressManager::getGamesPlayed(), INT_MAX) << "stops at the limit instead of wrapping";
}

TEST_F(ProgressManagerTest, SaveLoadAndClear) {
    ProgressManager::load();
    EXPECT_EQ(ProgressManager::progressData, ProgressData()) << "no file: nothing changes";

    ProgressManager::progressData = samples::progress();
    ProgressManager::save();
    // Memory goes back to a new record between save and load, so the samples found afterwards must
    // have come from the file.
    ProgressManager::progressData = ProgressData();
    ProgressManager::load();
    EXPECT_EQ(ProgressManager::progressData, samples::progress());

    ProgressManager::clear();
    EXPECT_EQ(ProgressManager::progressData, ProgressData());
    EXPECT_FALSE(localSave::hasFile(ProgressManager::name));
    EXPECT_TRUE(std::filesystem::exists(dir)) << "only the record goes";
}

TEST_F(ProgressManagerTest, AFileThatCannotBeReadLeavesTheRecordAsItWas) {
    writeBytes(localSave::createPass("progress_data"), "not a record");
    // Set before the load so that a record reset or half filled by the failed read would show.
    ProgressManager::progressData = samples::progress();
    EXPECT_THROW(ProgressManager::load(), SaveDataError);
    EXPECT_EQ(ProgressManager::progressData, samples::progress());
}

}  // namespace
