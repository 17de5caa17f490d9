#pragma once
#include <vector>

namespace Assets::Scripts::GameSean {

/// Random helpers over the engine's one uniform generator.
class GameUtility {
public:
    /// Uniform in min ... max - 1.
    static int getRandomIntInRange(int min, int max);
    /// Uniform in [0, 0.999].
    static float getRandomFloat();
    /// A shuffle of 0 ... count - 1 made by 3 * count random swaps.
    static std::vector<int> getRandomIntTable(int count);
};

}  // namespace Assets::Scripts::GameSean
