/*
 * These tests check the size strategy by drawing many times and comparing how often each shape
 * lands in a chosen slot with its expected share. Slots before the last hold small shapes at any
 * time; the last slot mixes in big ones and, from three minutes on, holds nothing else.
 */
#include <gtest/gtest.h>

#include "BalanceFixture.h"
#include "game/balance/BlockIDProvider.h"

using namespace Mirubo::GameBalance;
using namespace balance_test;

namespace {
// The five groups split the IDs 0 to 22 without overlap, so the shares of all shapes add up to 1.
const std::vector<int> S1{0};
const std::vector<int> S2{1, 5, 6, 7, 8, 9, 10};
const std::vector<int> S3{2, 11, 12, 13, 14, 15, 16};
const std::vector<int> S4{3, 17, 18, 19, 20, 21};
const std::vector<int> S5{4, 22};

// Sizes weigh 1, 3 and 2 out of 6, and shapes within a size are equal: ID 0 gets 1/6, each of the
// seven 2x2 shapes 0.5 / 7, about 0.071.
const std::vector<GroupShare> SMALL{{S1, 1.0 / 6}, {S2, 3.0 / 6}, {S3, 2.0 / 6}};
// The last slot: 4x4 in two of five, 5x5 in one of five, else a small size.
const std::vector<GroupShare> SUM{{S1, 0.4 / 6}, {S2, 0.4 * 3 / 6}, {S3, 0.4 * 2 / 6}, {S4, 0.4}, {S5, 0.2}};
// The same 2 to 1 ratio between 4x4 and 5x5 as in the early mix, with the small sizes gone.
const std::vector<GroupShare> BIG{{S4, 2.0 / 3}, {S5, 1.0 / 3}};

class SizeDraws : public BalanceTest {
protected:
    SizeDraws() { provider.StartGame(); }
    BlockIDProvider provider{BlockIDSettingType::SIZE_PATTERN, 0};
};
}  // namespace

TEST_F(SizeDraws, SmallShapesBeforeTheLastSlotAndBigOnesInIt) {
    struct Case {
        const char* name;
        double elapsed;
        int length;
        std::size_t slot;
        std::vector<GroupShare> groups;
    };
    const Case cases[]{
        {"first slot", 0.0, 3, 0, SMALL},
        {"middle slot, late", 600.0, 3, 1, SMALL},
        {"last slot just before three minutes", 179.999, 3, 2, SUM},
        {"last slot at three minutes", 180.0, 3, 2, BIG},
        {"a single slot is the last", 0.0, 1, 0, SUM},
        {"a single slot, late", 180.0, 1, 0, BIG},
    };
    for (const auto& c : cases) {
        at(c.elapsed);
        Tally seen;
        for (int i = 0; i < 30000; ++i) {
            auto ids = provider.GetBlockIDs(c.length);
            ASSERT_EQ(ids.size(), static_cast<std::size_t>(c.length));
            // Only the slot under test is tallied, since the other slots of the same request
            // follow a different table.
            seen.add(ids[c.slot]);
        }
        expectIdShares(seen, idShares(c.groups), 0.006, c.name);
    }
}
