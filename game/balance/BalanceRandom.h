#pragma once
#include <vector>

namespace Mirubo::GameBalance {

/// The balance draws, all from the running context's one uniform generator.
class BalanceRandom {
public:
    BalanceRandom() = delete;
    /// An integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    /// `ids` in a uniformly random order, cut to the first `length` (no repetition).
    static std::vector<int> Sample(const std::vector<int>& ids, int length);
};

}  // namespace Mirubo::GameBalance
