#pragma once
#include <vector>

namespace Assets::Scripts::GameSean {

/// The cats that may be put into chips, in ascending order.
struct EavailableCharaIDs {
    int MaxLength = 0;
    std::vector<int> CharaIDs;

    EavailableCharaIDs() = default;
    EavailableCharaIDs(int MaxLength, std::vector<int> CharaIDs);
    /// One of them, uniformly at random from the game's seeded numbers (cat 1 when empty).
    int GetID() const;
};

}  // namespace Assets::Scripts::GameSean
