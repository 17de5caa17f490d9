/*
 * Holds a fixed list of shape IDs per difficulty and samples it without repetition. A request
 * longer than its group therefore comes back short: 5 shapes of HARD give only 3.
 */
#include "game/balance/BlockLevel.h"

#include <map>

#include "game/balance/BalanceRandom.h"

namespace Mirubo::GameBalance {
namespace {
const std::map<BlockLevelType, std::vector<int>>& table() {
    static const std::map<BlockLevelType, std::vector<int>> t{
        {BlockLevelType::VERY_EASY, {0, 1, 6, 7, 8, 9}},
        {BlockLevelType::EASY, {2, 3, 10, 11}},
        {BlockLevelType::NORMAL, {12, 13, 14, 15}},
        {BlockLevelType::HARD, {4, 16, 17}},
        {BlockLevelType::VERY_HARD, {18, 19, 20, 21, 22}},
    };
    return t;
}
}  // namespace

const std::vector<int>& BlockLevel::GetAllIDs(BlockLevelType type) {
    // Static, so the reference returned for an unknown type stays valid after the call.
    static const std::vector<int> none;
    auto it = table().find(type);
    return it == table().end() ? none : it->second;
}

std::vector<int> BlockLevel::GetIDs(BlockLevelType type, int length) {
    return BalanceRandom::Sample(GetAllIDs(type), length);
}

}  // namespace Mirubo::GameBalance
