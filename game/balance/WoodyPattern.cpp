/*
 * Builds a batch of shape IDs by weighted random draws. GetIDs draws the first shape, decides how
 * many leading slots copy it, then fills the remaining slots one draw at a time, from the table
 * that the game's age selects.
 */
#include "game/balance/WoodyPattern.h"

#include "engine/core/Context.h"
#include "game/balance/BalanceRandom.h"
#include "game/balance/Woody.h"

namespace Mirubo::GameBalance {
namespace {
constexpr int THREE_BY_THREE = 16;

int oneOf(WoodyType group) { return Woody::GetIDs(group, 1)[0]; }
}  // namespace

std::vector<int> WoodyPattern::GetIDs(int length) {
    std::vector<int> ids;
    if (!Controller) return ids;
    Data = &Controller->GetGameBalanceData();
    const double elapsed = engine::Context::current().clock().now().secondsSince(Data->StartGameTime);

    const int first = NextBlockInTime();
    // The full 3x3 square is never repeated on purpose: it would end games too soon.
    int copies = first == THREE_BY_THREE ? 1 : SameBlock();
    // `copies` counts the first slot too: with length 3 and 2 copies, slots 0 and 1 hold `first`
    // and slot 2 is a fresh draw.
    for (int i = 0; i < length; ++i) {
        if (copies >= 1) {
            ids.push_back(first);
            --copies;
        } else {
            ids.push_back(elapsed < EARLY_SECONDS ? NextBlockInTime() : NextBlockOutTime());
        }
    }
    return ids;
}

int WoodyPattern::NextBlockInTime() {
    const int r = BalanceRandom::Range(0, 100);
    if (r >= 46 && r <= 64) return oneOf(WoodyType::F3);
    if (r >= 66 && r <= 74) return oneOf(WoodyType::F4);
    if (r >= 76 && r <= 99) return oneOf(WoodyType::F2);
    // Rolls outside the ranges land here as well: 0-45 plus the gaps 65 and 75 make the 48 of 100.
    return oneOf(WoodyType::F1);
}

int WoodyPattern::NextBlockOutTime() {
    const int r = BalanceRandom::Range(0, 100);
    if (r >= 26 && r <= 49) return oneOf(WoodyType::F3);
    if (r >= 51 && r <= 62) return oneOf(WoodyType::F4);
    return oneOf(WoodyType::F2);
}

int WoodyPattern::SameBlock() {
    const int r = BalanceRandom::Range(0, 100);
    if (r >= 43 && r <= 49) return 2;
    if (r >= 66 && r <= 69) return 3;
    return 1;
}

}  // namespace Mirubo::GameBalance
