/*
 * Draws a base set from one difficulty group, then may overwrite one random slot with a shape of
 * another difficulty. The request count picks the base and the rhythm of the extra shape, while
 * the time since StartGame decides which rule applies.
 */
#include "game/balance/BlockLevelPattern.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "game/balance/BalanceRandom.h"

namespace Mirubo::GameBalance {

bool BlockLevelPattern::IsOnceToTimes(int n) const { return Data && n != 0 && Data->CurrentGetBlocks % n == 0; }

BlockLevelType BlockLevelPattern::hardOrVeryHard() {
    // Of the draws 0 to 9, 0 to 7 give HARD: 80% against 20% VERY_HARD.
    return BalanceRandom::Range(0, 10) <= 7 ? BlockLevelType::HARD : BlockLevelType::VERY_HARD;
}

std::vector<int> BlockLevelPattern::GetIDs(int length) {
    if (!Controller) return {};
    Data = &Controller->GetGameBalanceData();
    const int c = Data->CurrentGetBlocks;

    const BlockLevelType base = c % 2 != 0 ? BlockLevelType::EASY : BlockLevelType::VERY_EASY;
    std::vector<int> ids = BlockLevel::GetIDs(base, length);
    // Right after the exchange item the player gets the plain easy set.
    if (Data->IsUsedItem) return ids;

    BlockLevelType extra;
    // Request 9 gives NORMAL, 10 still gives the base, and 15 gives a hard shape, since 5 is
    // tested before 3.
    if (c <= 10 || !IsOnceToTimes(5))
        extra = IsOnceToTimes(3) ? BlockLevelType::NORMAL : base;
    else
        extra = hardOrVeryHard();

    const double elapsed = engine::Context::current().clock().now().secondsSince(Data->StartGameTime);
    if (elapsed < EARLY_SECONDS) {
        const int d = BalanceRandom::Range(0, 30);
        if (length > 1 && d == 1) {
            std::fill(ids.begin(), ids.end(), ids[0]);
            return ids;
        }
    } else {
        // Only 0 and 1 of five values go on, so two late requests in five get a hard slot,
        // whatever the rhythm chose above.
        if (BalanceRandom::Range(0, 5) > 1) return ids;
        extra = hardOrVeryHard();
    }

    if (ids.empty()) return ids;
    const int x = BlockLevel::GetIDs(extra, 1)[0];
    // The sample is shorter than `length` when the group is small: replace within it.
    const int p = BalanceRandom::Range(0, static_cast<int>(ids.size()));
    ids[static_cast<std::size_t>(p)] = x;
    return ids;
}

}  // namespace Mirubo::GameBalance
