#include "game/balance/BalanceRandom.h"

#include <algorithm>
#include <utility>

#include "engine/core/Context.h"

namespace Mirubo::GameBalance {

int BalanceRandom::Range(int min, int maxExclusive) { return engine::Context::current().random().range(min, maxExclusive); }

std::vector<int> BalanceRandom::Sample(const std::vector<int>& ids, int length) {
    const int n = static_cast<int>(ids.size());
    const int k = std::clamp(length, 0, n);
    // One member is the common case (every slot of a request): no copy of the group.
    if (k == 1) return {ids[static_cast<std::size_t>(Range(0, n))]};
    std::vector<int> out = ids;
    // Partial Fisher-Yates: only the kept positions need drawing.
    for (int i = 0; i < k; ++i) std::swap(out[i], out[Range(i, n)]);
    out.resize(static_cast<std::size_t>(k));
    return out;
}

}  // namespace Mirubo::GameBalance
