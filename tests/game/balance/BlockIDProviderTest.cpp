/*
 * These tests drive a block ID generator through the life of a game and check its counters, its
 * start time and the strategy it draws with. Starting a game stamps the time and raises a count
 * kept for the whole process. Each request for IDs raises the request count before the strategy
 * draws, then clears the item flag. Strategies can be loaded on their own or swapped inside a live
 * generator, which keeps its statistics through the swap.
 */
#include <gtest/gtest.h>

#include "BalanceFixture.h"
#include "game/balance/BlockIDProvider.h"
#include "game/balance/BlockIDProviderExtentions.h"
#include "game/balance/BlockLevel.h"
#include "game/balance/PatternLoader.h"

using namespace Mirubo::GameBalance;
using namespace balance_test;

using Provider = BalanceTest;

// The reference d points into the generator itself, so each later expectation reads the live
// statistics without fetching them again.
TEST_F(Provider, KeepsTheStatisticsOfTheGame) {
    // The daily count is static and outlives any one generator. Setting it to 4 first makes the
    // expected values independent of tests that ran earlier in the same process.
    BlockIDProvider::setTodayGameCount(4);
    BlockIDProvider provider(BlockIDSettingType::WOODY_PATTERN, 57);
    const BlockIDProviderParams& d = provider.GetGameBalanceData();
    EXPECT_EQ(&d, &provider.Data);
    EXPECT_EQ(d.TodayGameCount, 4);
    EXPECT_EQ(d.TotalGameCount, 57);
    EXPECT_EQ(d.CurrentGetBlocks, 0);
    EXPECT_EQ(d.CurrentSetBlocks, 0);
    EXPECT_FALSE(d.IsUsedItem);

    // Moving the clock off START tells a stamped time apart from a default or from the fixture's
    // own start.
    at(12.5);
    provider.StartGame();
    EXPECT_EQ(d.StartGameTime, START.addSeconds(12.5));
    EXPECT_EQ(d.TodayGameCount, 5);
    EXPECT_EQ(BlockIDProvider::TodayGameCount(), 5);
    EXPECT_EQ(BlockIDProvider(BlockIDSettingType::WOODY_PATTERN, 0).Data.TodayGameCount, 5)
        << "a new generator starts from the process's count";

    EXPECT_EQ(provider.GetBlockIDs(3).size(), 3u);
    EXPECT_EQ(d.CurrentGetBlocks, 1);
    provider.SetBlockToGameBord(16);
    provider.SetBlockToGameBord(0);
    EXPECT_EQ(d.CurrentSetBlocks, 2);
    provider.UseItem();
    EXPECT_TRUE(d.IsUsedItem);
    // The flag survives until the next request and no longer, so the item affects one draw.
    provider.GetBlockIDs(3);
    EXPECT_FALSE(d.IsUsedItem);
    EXPECT_EQ(d.CurrentGetBlocks, 2);
}

TEST_F(Provider, TheFirstRequestOfAGameIsAlreadyCounted) {
    // Counted: request 1 is odd, easy. Uncounted, request 0 would be a multiple of 3: normal.
    for (int game = 0; game < 300; ++game) {
        // A new generator each round makes every draw a first request. The easy and normal groups
        // share no shape, so one draw made with the wrong count would show.
        BlockIDProvider provider(BlockIDSettingType::LEVEL_PATTERN, 0);
        provider.StartGame();
        int id = provider.GetBlockIDs(1).at(0);
        const auto& easy = BlockLevel::GetAllIDs(BlockLevelType::EASY);
        EXPECT_NE(std::find(easy.begin(), easy.end(), id), easy.end()) << id;
    }
}

TEST_F(Provider, LoadsAndSwapsStrategiesByName) {
    struct Case {
        BlockIDSettingType type;
        const char* name;
    };
    const Case cases[]{
        {BlockIDSettingType::SIZE_PATTERN, "サイズパターン"},
        {BlockIDSettingType::LEVEL_PATTERN, "レベルパターン"},
        {BlockIDSettingType::WOODY_PATTERN, "WOODYパターン"},
    };
    // One generator serves all the cases. It makes one request before the loop and one in each of
    // three rounds, which gives the 4 expected at the end.
    BlockIDProvider provider(BlockIDSettingType::WOODY_PATTERN, 0);
    provider.GetBlockIDs(3);
    for (const auto& c : cases) {
        auto pattern = PatternLoader::LoadPattern(c.type, &provider);
        ASSERT_NE(pattern, nullptr);
        EXPECT_EQ(pattern->GetSettingType(), c.type);
        EXPECT_EQ(pattern->GetPatternName(), c.name);
        EXPECT_EQ(PatternLoader::GetPatternStg(c.type), c.name);
        EXPECT_EQ(BlockIDProviderExtentions::GetStg(c.type), c.name);
        EXPECT_EQ(BlockIDProviderExtentions::LoadPattern(c.type, &provider)->GetSettingType(), c.type);

        provider.ChangeBlockIDSetting(c.type);
        EXPECT_EQ(provider.MySetting(), c.type);
        EXPECT_EQ(provider.Pattern->GetPatternName(), c.name);
        EXPECT_EQ(provider.GetBlockIDs(3).size(), 3u) << "the new strategy draws with the generator's statistics";
    }
    EXPECT_EQ(provider.Data.CurrentGetBlocks, 4) << "swapping keeps the statistics";
}

TEST_F(Provider, ASettingThatNamesNoStrategy) {
    // One value below the enum's range, one just past its last strategy and one far beyond. The
    // loaders get a null generator here, since no strategy is built to hold it.
    for (int value : {-1, 3, 99}) {
        const auto type = static_cast<BlockIDSettingType>(value);
        EXPECT_EQ(PatternLoader::LoadPattern(type, nullptr), nullptr) << value;
        EXPECT_EQ(BlockIDProviderExtentions::LoadPattern(type, nullptr), nullptr) << value;
        EXPECT_EQ(PatternLoader::GetPatternStg(type), "") << value;

        BlockIDProvider provider(type, 0);
        EXPECT_EQ(provider.MySetting(), BlockIDSettingType::WOODY_PATTERN) << "falls back to the shipped strategy";
        // Switching to a strategy other than the fallback first shows that an unknown setting
        // leaves the current one alone instead of resetting it to WOODY_PATTERN.
        provider.ChangeBlockIDSetting(BlockIDSettingType::LEVEL_PATTERN);
        provider.ChangeBlockIDSetting(type);
        EXPECT_EQ(provider.MySetting(), BlockIDSettingType::LEVEL_PATTERN) << "keeps the strategy in force";
        EXPECT_EQ(provider.GetBlockIDs(3).size(), 3u);
    }
}
