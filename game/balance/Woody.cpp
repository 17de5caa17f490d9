/*
 * Holds four fixed groups of shape IDs and samples one without repetition, so a request above the
 * group's size, 4 for F3, comes back short. Groups overlap, 12 being in both F2 and F3, so
 * separate draws can return the same shape.
 */
#include "game/balance/Woody.h"

#include <map>

#include "game/balance/BalanceRandom.h"

namespace Mirubo::GameBalance {
namespace {
const std::map<WoodyType, std::vector<int>>& table() {
    static const std::map<WoodyType, std::vector<int>> t{
        {WoodyType::F1, {6, 7, 8, 15, 9, 16}},
        {WoodyType::F2, {12, 13, 14, 17, 22}},
        {WoodyType::F3, {5, 10, 12, 16}},
        {WoodyType::F4, {0, 1, 2, 3, 4, 13}},
    };
    return t;
}
}  // namespace

const std::vector<int>& Woody::GetAllIDs(WoodyType type) {
    static const std::vector<int> none;
    auto it = table().find(type);
    return it == table().end() ? none : it->second;
}

std::vector<int> Woody::GetIDs(WoodyType type, int length) { return BalanceRandom::Sample(GetAllIDs(type), length); }

}  // namespace Mirubo::GameBalance
