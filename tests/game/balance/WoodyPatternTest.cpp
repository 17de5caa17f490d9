#include <gtest/gtest.h>

#include "BalanceFixture.h"
#include "game/balance/BlockIDProvider.h"
#include "game/balance/WoodyPattern.h"

using namespace Mirubo::GameBalance;
using namespace balance_test;

namespace {
const std::vector<int> F1{6, 7, 8, 15, 9, 16};
const std::vector<int> F2{12, 13, 14, 17, 22};
const std::vector<int> F3{5, 10, 12, 16};
const std::vector<int> F4{0, 1, 2, 3, 4, 13};
// The shapes that stand in one group only, to tell the groups apart in a draw.
const std::vector<int> ONLY_F1{6, 7, 8, 9, 15};
const std::vector<int> ONLY_F2{14, 17, 22};
const std::vector<int> ONLY_F3{5, 10};
const std::vector<int> ONLY_F4{0, 1, 2, 3, 4};

bool isIn(const std::vector<int>& group, int id) { return std::find(group.begin(), group.end(), id) != group.end(); }

class WoodyDraws : public BalanceTest {
protected:
    WoodyDraws() { provider.StartGame(); }
    BlockIDProvider provider{BlockIDSettingType::WOODY_PATTERN, 0};
};
}  // namespace

TEST_F(WoodyDraws, GroupsComeWithTheirSharesEarlyAndLate) {
    struct Case {
        const char* name;
        double elapsed;
        int length;
        std::size_t slot;
        double f1, f2, f3, f4;
    };
    // Slot 3 of four is never a copy of slot 0, so it shows the table of the later slots.
    const Case cases[]{
        {"single slot, first minute", 0.0, 1, 0, 0.48, 0.24, 0.19, 0.09},
        {"single slot after a minute: still the early table", 60.0, 1, 0, 0.48, 0.24, 0.19, 0.09},
        {"later slot just before a minute", 59.999, 4, 3, 0.48, 0.24, 0.19, 0.09},
        {"later slot at a minute and later", 60.0, 4, 3, 0.0, 0.64, 0.24, 0.12},
    };
    const int requests = 100000;
    for (const auto& c : cases) {
        at(c.elapsed);
        Tally slot, all;
        for (int i = 0; i < requests; ++i) {
            auto ids = provider.GetBlockIDs(c.length);
            ASSERT_EQ(ids.size(), static_cast<std::size_t>(c.length));
            slot.add(ids[c.slot]);
            for (int id : ids) all.add(id);
        }
        EXPECT_NEAR(slot.share(ONLY_F1) * 6 / 5, c.f1, 0.006) << c.name << ": F1";
        EXPECT_NEAR(slot.share(ONLY_F2) * 5 / 3, c.f2, 0.006) << c.name << ": F2";
        EXPECT_NEAR(slot.share(ONLY_F3) * 4 / 2, c.f3, 0.006) << c.name << ": F3";
        EXPECT_NEAR(slot.share(ONLY_F4) * 6 / 5, c.f4, 0.006) << c.name << ": F4";
        expectIdShares(slot, idShares({{F1, c.f1}, {F2, c.f2}, {F3, c.f3}, {F4, c.f4}}), 0.003, c.name);
        for (int never : {11, 18, 19, 20, 21}) EXPECT_EQ(all.count(never), 0) << c.name << ": ID " << never;
    }
}

TEST_F(WoodyDraws, TheFirstShapeLeadsARunOfOneTwoOrThreeCopies) {
    // After a minute the later slots never bring an F1-only shape, so a run of such a
    // first shape is made of copies only.
    at(60.0);
    Tally run;
    int afterSixteen = 0, sixteenAgain = 0;
    for (int i = 0; i < 120000; ++i) {
        auto ids = provider.GetBlockIDs(4);
        if (isIn(ONLY_F1, ids[0])) {
            int n = 1;
            while (n < 4 && ids[static_cast<std::size_t>(n)] == ids[0]) ++n;
            run.add(n);
        } else if (ids[0] == 16) {
            ++afterSixteen;
            sixteenAgain += ids[1] == 16;
        }
    }
    EXPECT_NEAR(run.share(1), 0.89, 0.005);
    EXPECT_NEAR(run.share(2), 0.07, 0.005);
    EXPECT_NEAR(run.share(3), 0.04, 0.005);
    EXPECT_EQ(run.count(4), 0);
    // The 3x3 square is not copied: slot 1 is a fresh late draw, 16 with 24 % / 4.
    ASSERT_GT(afterSixteen, 8000);
    EXPECT_NEAR(static_cast<double>(sixteenAgain) / afterSixteen, 0.06, 0.015);
}

TEST_F(WoodyDraws, TheMinuteCountsFromTheLatestStart) {
    auto lateSlotsBringF1 = [&] {
        for (int i = 0; i < 500; ++i)
            if (isIn(ONLY_F1, provider.GetBlockIDs(4)[3])) return true;
        return false;
    };
    at(100.0);
    EXPECT_FALSE(lateSlotsBringF1());
    provider.StartGame();  // a resumed game
    at(150.0);
    EXPECT_TRUE(lateSlotsBringF1());
    at(160.0);
    EXPECT_FALSE(lateSlotsBringF1());
}

TEST_F(WoodyDraws, WithoutAControllerThereIsNothingToDraw) {
    WoodyPattern loose;
    EXPECT_TRUE(loose.GetIDs(3).empty());
    EXPECT_TRUE(provider.GetBlockIDs(0).empty());
    EXPECT_TRUE(provider.GetBlockIDs(-1).empty());
}
