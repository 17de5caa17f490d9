/*
 * These tests pin the tables that sort shape IDs into groups by three schemes, and the two ways of
 * drawing from them. Samples are shuffled picks without repetition, cut to the group's size; draws
 * from a single size group repeat and give as many IDs as asked. The tables are compared with
 * literal lists, and the sampling tests then take their expected members from the tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <set>

#include "game/balance/BlockLevel.h"
#include "game/balance/BlockSize.h"
#include "game/balance/Woody.h"
#include "BalanceFixture.h"

using namespace Mirubo::GameBalance;
using balance_test::BalanceTest;

using GroupTables = BalanceTest;

// The vectors are compared element by element, so a reordered table fails as well as a changed
// one. The Woody groups overlap, with 16 in both F1 and F3, while the level groups do not.
TEST_F(GroupTables, ListTheShapesOfEachGroupInOrder) {
    const std::vector<std::pair<WoodyType, std::vector<int>>> woody{
        {WoodyType::F1, {6, 7, 8, 15, 9, 16}},
        {WoodyType::F2, {12, 13, 14, 17, 22}},
        {WoodyType::F3, {5, 10, 12, 16}},
        {WoodyType::F4, {0, 1, 2, 3, 4, 13}},
    };
    for (auto& [type, ids] : woody) EXPECT_EQ(Woody::GetAllIDs(type), ids) << "Woody " << static_cast<int>(type);

    const std::vector<std::pair<BlockLevelType, std::vector<int>>> level{
        {BlockLevelType::VERY_EASY, {0, 1, 6, 7, 8, 9}}, {BlockLevelType::EASY, {2, 3, 10, 11}},
        {BlockLevelType::NORMAL, {12, 13, 14, 15}},      {BlockLevelType::HARD, {4, 16, 17}},
        {BlockLevelType::VERY_HARD, {18, 19, 20, 21, 22}},
    };
    for (auto& [type, ids] : level) EXPECT_EQ(BlockLevel::GetAllIDs(type), ids) << "level " << static_cast<int>(type);

    // Each size group in front of the smaller ones.
    const std::vector<std::pair<BlockSizeType, std::vector<int>>> size{
        {BlockSizeType::SIZE_1x1, {0}},
        {BlockSizeType::SIZE_2x2, {1, 5, 6, 7, 8, 9, 10, 0}},
        {BlockSizeType::SIZE_3x3, {2, 11, 12, 13, 14, 15, 16, 1, 5, 6, 7, 8, 9, 10, 0}},
        {BlockSizeType::SIZE_4x4, {3, 17, 18, 19, 20, 21, 2, 11, 12, 13, 14, 15, 16, 1, 5, 6, 7, 8, 9, 10, 0}},
        {BlockSizeType::SIZE_5x5, {4, 22, 3, 17, 18, 19, 20, 21, 2, 11, 12, 13, 14, 15, 16, 1, 5, 6, 7, 8, 9, 10, 0}},
    };
    for (auto& [type, ids] : size) EXPECT_EQ(BlockSize::GetInRangeIDs(type), ids) << "size " << static_cast<int>(type);

    // Values outside the enums give an empty list for the full table as well as for a sample or a
    // draw.
    EXPECT_TRUE(Woody::GetAllIDs(static_cast<WoodyType>(9)).empty());
    EXPECT_TRUE(BlockLevel::GetIDs(static_cast<BlockLevelType>(-1), 3).empty());
    EXPECT_TRUE(BlockSize::GetIDs(static_cast<BlockSizeType>(7), 3).empty());
}

TEST_F(GroupTables, SamplesAreDistinctMembersCutToTheRequestedLength) {
    struct Case {
        const char* name;
        std::vector<int> all;
        std::function<std::vector<int>(int)> sample;
    };
    // Each case pairs a full group with a function that samples it, so the same checks run on all
    // three schemes.
    const std::vector<Case> cases{
        {"Woody F1", Woody::GetAllIDs(WoodyType::F1), [](int n) { return Woody::GetIDs(WoodyType::F1, n); }},
        {"level EASY", BlockLevel::GetAllIDs(BlockLevelType::EASY),
         [](int n) { return BlockLevel::GetIDs(BlockLevelType::EASY, n); }},
        {"size up to 3x3", BlockSize::GetInRangeIDs(BlockSizeType::SIZE_3x3),
         [](int n) { return BlockSize::GetInRangeIDs(BlockSizeType::SIZE_3x3, n); }},
    };
    for (const auto& c : cases) {
        const int n = static_cast<int>(c.all.size());
        // Covers a negative length, zero, lengths within the group, its exact size and more than
        // it holds. For the four easy shapes, -2 gives 0 IDs and 9 gives 4.
        for (int length : {-2, 0, 1, 3, n, n + 5}) {
            for (int round = 0; round < 50; ++round) {
                auto got = c.sample(length);
                ASSERT_EQ(static_cast<int>(got.size()), std::clamp(length, 0, n)) << c.name << " length " << length;
                // A set drops duplicates, so equal sizes mean that no ID came twice.
                std::set<int> unique(got.begin(), got.end());
                EXPECT_EQ(unique.size(), got.size()) << c.name << ": no repetition";
                for (int id : got) EXPECT_NE(std::find(c.all.begin(), c.all.end(), id), c.all.end()) << c.name;
            }
        }
    }
}

// A shuffle that favours some positions would still pass the test for distinct members, so every
// pair of position and ID is counted here.
TEST_F(GroupTables, SamplesPutEveryMemberInEveryPositionEvenly) {
    const auto& all = BlockLevel::GetAllIDs(BlockLevelType::VERY_EASY);
    const int n = static_cast<int>(all.size());
    const int rounds = 60000;
    std::map<std::pair<int, int>, int> seen;  // (position, id)
    for (int r = 0; r < rounds; ++r) {
        // Asking for the whole group makes each sample a permutation of its six shapes. Each pair
        // should then come in about 10000 of the 60000 rounds, and 0.01 allows 600 either way.
        auto got = BlockLevel::GetIDs(BlockLevelType::VERY_EASY, n);
        for (int p = 0; p < n; ++p) ++seen[{p, got[static_cast<std::size_t>(p)]}];
    }
    for (int p = 0; p < n; ++p)
        for (int id : all)
            EXPECT_NEAR(static_cast<double>(seen[{p, id}]) / rounds, 1.0 / n, 0.01) << "position " << p << " ID " << id;
}

TEST_F(GroupTables, SizeDrawsRepeatAndStayInTheGroup) {
    // Two hundred IDs from a group of two can only come from drawing with repetition, and that
    // many draws make it practically certain that both members appear.
    auto got = BlockSize::GetIDs(BlockSizeType::SIZE_5x5, 200);
    ASSERT_EQ(got.size(), 200u);
    EXPECT_EQ(std::set<int>(got.begin(), got.end()), (std::set<int>{4, 22})) << "drawn with repetition";
    EXPECT_TRUE(BlockSize::GetIDs(BlockSizeType::SIZE_2x2, 0).empty());

    // Every shape stands in exactly one size group.
    auto every = BlockSize::GetInRangeIDs(BlockSizeType::SIZE_5x5);
    // The range up to 5x5 joins all five groups. Sorted, it must equal 0 to 22 exactly, so a shape
    // missing from the groups or listed twice would show.
    std::sort(every.begin(), every.end());
    std::vector<int> ids(23);
    std::iota(ids.begin(), ids.end(), 0);
    EXPECT_EQ(every, ids);
}
