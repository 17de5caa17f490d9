/*
 * Groups the shape IDs by size and offers two kinds of draw. One picks from a single group with
 * repetition, so it can fill any length; the other pools a group with all smaller ones and samples
 * without repetition, so it can come back short.
 */
#include "game/balance/BlockSize.h"

#include <algorithm>
#include <map>

#include "game/balance/BalanceRandom.h"

namespace Mirubo::GameBalance {
namespace {
// The shape table grouped by max(columns, rows) - 1, in ID order. Kept here rather than
// derived from the board's shapes so that balance does not depend on gameplay.
const std::map<BlockSizeType, std::vector<int>>& table() {
    static const std::map<BlockSizeType, std::vector<int>> t{
        {BlockSizeType::SIZE_1x1, {0}},
        {BlockSizeType::SIZE_2x2, {1, 5, 6, 7, 8, 9, 10}},
        {BlockSizeType::SIZE_3x3, {2, 11, 12, 13, 14, 15, 16}},
        {BlockSizeType::SIZE_4x4, {3, 17, 18, 19, 20, 21}},
        {BlockSizeType::SIZE_5x5, {4, 22}},
    };
    return t;
}
const std::vector<int>& group(BlockSizeType type) {
    static const std::vector<int> none;
    auto it = table().find(type);
    return it == table().end() ? none : it->second;
}
}  // namespace

std::vector<int> BlockSize::GetIDs(BlockSizeType type, int length) {
    const auto& g = group(type);
    std::vector<int> out;
    // An unknown size ends here, since there would be no member to index.
    if (g.empty()) return out;
    for (int i = 0; i < length; ++i) out.push_back(g[static_cast<std::size_t>(BalanceRandom::Range(0, static_cast<int>(g.size())))]);
    return out;
}

std::vector<int> BlockSize::GetInRangeIDs(BlockSizeType type) {
    std::vector<int> out;
    // Starts at SIZE_5x5 at the latest, so a larger value means every group, and a negative one
    // gives an empty list. SIZE_3x3 walks 2, 1, 0 and collects 7 + 7 + 1 = 15 IDs.
    for (int t = std::min(static_cast<int>(type), static_cast<int>(BlockSizeType::SIZE_5x5)); t >= 0; --t) {
        const auto& g = group(static_cast<BlockSizeType>(t));
        out.insert(out.end(), g.begin(), g.end());
    }
    return out;
}

std::vector<int> BlockSize::GetInRangeIDs(BlockSizeType type, int length) {
    return BalanceRandom::Sample(GetInRangeIDs(type), length);
}

}  // namespace Mirubo::GameBalance
