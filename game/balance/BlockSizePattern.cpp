/*
 * Builds a request slot by slot: a weighted draw picks a size, then BlockSize picks one shape of
 * it. Slots are independent, so a shape can appear twice.
 */
#include "game/balance/BlockSizePattern.h"

#include "engine/core/Context.h"
#include "game/balance/BalanceRandom.h"

namespace Mirubo::GameBalance {

std::vector<int> BlockSizePattern::GetIDs(int length) {
    std::vector<int> ids;
    if (!Controller) return ids;
    Data = &Controller->GetGameBalanceData();
    const double elapsed = engine::Context::current().clock().now().secondsSince(Data->StartGameTime);

    for (int i = 0; i < length; ++i) {
        BlockSizeType size;
        // With three slots, 0 and 1 are small and slot 2 follows the clock; a single slot counts
        // as the last.
        if (i < length - 1)
            size = GetSmallBlocks();
        else
            size = elapsed < EARLY_SECONDS ? GetSumBlocks() : GetBigBlocks();
        // Index 0 exists because each size drawn here has a non-empty group.
        ids.push_back(BlockSize::GetIDs(size, 1)[0]);
    }
    return ids;
}

BlockSizeType BlockSizePattern::GetSmallBlocks() {
    switch (BalanceRandom::Range(0, 6)) {
        case 0:
        case 2: return BlockSizeType::SIZE_3x3;
        case 1: return BlockSizeType::SIZE_1x1;
        default: return BlockSizeType::SIZE_2x2;
    }
}

BlockSizeType BlockSizePattern::GetSumBlocks() {
    switch (BalanceRandom::Range(0, 5)) {
        case 0:
        case 1: return BlockSizeType::SIZE_4x4;
        case 2: return BlockSizeType::SIZE_5x5;
        // Draws 3 and 4 pass on to the small sizes, so a 1x1 comes up in 2/5 * 1/6, or one in
        // fifteen.
        default: return GetSmallBlocks();
    }
}

BlockSizeType BlockSizePattern::GetBigBlocks() {
    return BalanceRandom::Range(0, 3) == 1 ? BlockSizeType::SIZE_5x5 : BlockSizeType::SIZE_4x4;
}

}  // namespace Mirubo::GameBalance
