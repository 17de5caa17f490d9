/*
 * Gives random numbers and shuffled index tables, all drawn from the current context's generator.
 */
#include "game/gameplay/GameUtility.h"

#include <numeric>
#include <utility>

#include "engine/core/Context.h"

namespace Assets::Scripts::GameSean {

int GameUtility::getRandomIntInRange(int min, int max) { return engine::Context::current().random().range(min, max); }

// The factor keeps the result below 1 even when the generator gives exactly 1.
float GameUtility::getRandomFloat() { return engine::Context::current().random().value() * 0.999f; }

std::vector<int> GameUtility::getRandomIntTable(int count) {
    // A count of zero or less gives an empty table, and the swap loop below does not run.
    std::vector<int> table(static_cast<std::size_t>(count > 0 ? count : 0));
    std::iota(table.begin(), table.end(), 0);
    for (int i = 0; i < 3 * count; ++i) {
        int a = getRandomIntInRange(0, count);
        int b = getRandomIntInRange(0, count);
        std::swap(table[static_cast<std::size_t>(a)], table[static_cast<std::size_t>(b)]);
    }
    return table;
}

}  // namespace Assets::Scripts::GameSean
