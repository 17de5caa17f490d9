/*
 * These tests measure which shapes the level strategy deals, by request number, by time since the
 * game started and by the item flag. Each draw goes through a helper that rewinds the request
 * counter, so one request number can be repeated thousands of times and its frequencies compared
 * with expected shares. Requests for several slots are checked by their make-up instead: distinct
 * easy shapes, one swapped slot or a full repeat.
 */
#include <gtest/gtest.h>

#include <set>

#include "BalanceFixture.h"
#include "game/balance/BlockIDProvider.h"

using namespace Mirubo::GameBalance;
using namespace balance_test;

namespace {
// The five groups are disjoint and leave out only ID 5. A drawn ID therefore names its group, and
// the share checks also expect 5 never to come.
const std::vector<int> VERY_EASY{0, 1, 6, 7, 8, 9};
const std::vector<int> EASY{2, 3, 10, 11};
const std::vector<int> NORMAL{12, 13, 14, 15};
const std::vector<int> HARD{4, 16, 17};
const std::vector<int> VERY_HARD{18, 19, 20, 21, 22};

bool isIn(const std::vector<int>& group, int id) { return std::find(group.begin(), group.end(), id) != group.end(); }

class LevelDraws : public BalanceTest {
protected:
    // The start time is taken at START, so the seconds passed to at() are also the seconds elapsed
    // in the game.
    LevelDraws() { provider.StartGame(); }
    /// The `c`-th request of the game.
    std::vector<int> request(int c, int length) {
        // The generator counts a request before it draws, so the counter is set one lower: for c =
        // 15 it holds 14 and the strategy sees 15.
        provider.Data.CurrentGetBlocks = c - 1;
        return provider.GetBlockIDs(length);
    }
    BlockIDProvider provider{BlockIDSettingType::LEVEL_PATTERN, 0};
};
}  // namespace

TEST_F(LevelDraws, ASingleSlotInTheFirstTwoMinutesComesFromTheExtraLevel) {
    struct Case {
        int c;
        std::vector<GroupShare> groups;
    };
    // Odd requests are easy, even ones very easy; every third normal; from the 11th on,
    // every fifth hard (80 %) or very hard.
    const Case cases[]{
        {1, {{EASY, 1.0}}},          {2, {{VERY_EASY, 1.0}}},     {3, {{NORMAL, 1.0}}},
        {5, {{EASY, 1.0}}},          {6, {{NORMAL, 1.0}}},        {9, {{NORMAL, 1.0}}},
        {10, {{VERY_EASY, 1.0}}},    {11, {{EASY, 1.0}}},         {12, {{NORMAL, 1.0}}},
        {15, {{HARD, 0.8}, {VERY_HARD, 0.2}}}, {20, {{HARD, 0.8}, {VERY_HARD, 0.2}}},
        {30, {{HARD, 0.8}, {VERY_HARD, 0.2}}},
    };
    // Just under the two-minute limit, where the rules for the early game still hold.
    at(119.999);
    for (const auto& c : cases) {
        Tally seen;
        for (int i = 0; i < 15000; ++i) seen.add(request(c.c, 1).at(0));
        // A group's share is split evenly: at request 15 each hard shape should get 0.8 / 3, about
        // 0.267, and each very hard one 0.2 / 5 = 0.04. With 15000 draws the standard deviation is
        // below 0.004, so 0.015 leaves room for chance.
        expectIdShares(seen, idShares(c.groups), 0.015, "request " + std::to_string(c.c));
    }
}

// Two requests in five make 0.4, split 80 to 20 between hard and very hard: 0.32 and 0.08. The
// limit belongs to the late rules, as the case at exactly 120 seconds shows.
TEST_F(LevelDraws, AfterTwoMinutesTwoRequestsInFiveGetAHardShape) {
    struct Case {
        double elapsed;
        std::vector<GroupShare> groups;
    };
    // The third request: normal in the first two minutes, then 60 % left plain easy.
    const Case cases[]{
        {119.999, {{NORMAL, 1.0}}},
        {120.0, {{EASY, 0.6}, {HARD, 0.32}, {VERY_HARD, 0.08}}},
        {900.0, {{EASY, 0.6}, {HARD, 0.32}, {VERY_HARD, 0.08}}},
    };
    for (const auto& c : cases) {
        at(c.elapsed);
        Tally seen;
        for (int i = 0; i < 30000; ++i) seen.add(request(3, 1).at(0));
        expectIdShares(seen, idShares(c.groups), 0.01, std::to_string(c.elapsed) + " s");
    }
}

TEST_F(LevelDraws, OneSlotIsSwappedOrOnceInThirtyAllRepeatTheFirst) {
    struct Case {
        double elapsed;
        double repeats;
    };
    // Early, about 2000 of the 60000 requests should repeat; from two minutes on, none.
    for (const Case& c : {Case{0.0, 1.0 / 30}, Case{120.0, 0.0}}) {
        at(c.elapsed);
        int repeated = 0;
        const int requests = 60000;
        for (int i = 0; i < requests; ++i) {
            auto ids = request(3, 3);
            ASSERT_EQ(ids.size(), 3u);
            // Samples hold distinct shapes, so three equal IDs can only come from the repeat rule.
            if (ids[0] == ids[1] && ids[1] == ids[2]) {
                ASSERT_TRUE(isIn(EASY, ids[0]));
                ++repeated;
                continue;
            }
            const auto normal = std::count_if(ids.begin(), ids.end(), [](int id) { return isIn(NORMAL, id); });
            if (c.elapsed < 120.0) {
                // The easy sample with one slot swapped for a normal shape.
                EXPECT_EQ(normal, 1);
                EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 3u);
            } else {
                // Late in the game the third request no longer brings a normal shape; a swapped
                // slot holds a hard or very hard one.
                EXPECT_EQ(normal, 0);
            }
        }
        EXPECT_NEAR(static_cast<double>(repeated) / requests, c.repeats, 0.004) << c.elapsed << " s";
    }
}

TEST_F(LevelDraws, RightAfterTheItemThePlainEasySampleComes) {
    for (int i = 0; i < 300; ++i) {
        // The flag is set again in each round because the request clears it. Without it, a third
        // request this early would hold a normal shape or three copies.
        provider.UseItem();
        auto ids = request(3, 3);
        EXPECT_TRUE(std::all_of(ids.begin(), ids.end(), [](int id) { return isIn(EASY, id); }));
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 3u);
        EXPECT_FALSE(provider.Data.IsUsedItem) << "the request clears the flag";
    }
}

TEST_F(LevelDraws, MoreSlotsThanTheGroupHasAreCutToTheGroup) {
    for (double elapsed : {0.0, 300.0}) {
        at(elapsed);
        for (int i = 0; i < 500; ++i) {
            // Eight slots exceed the four easy shapes, and sampling without repetition cannot fill
            // them. Request 15 also calls for a hard shape, which replaces a slot and adds none.
            auto ids = request(15, 8);
            ASSERT_EQ(ids.size(), EASY.size()) << "the easy group has four shapes";
        }
    }
    EXPECT_TRUE(request(3, 0).empty());
}
