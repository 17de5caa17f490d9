#pragma once
#include <vector>

namespace Assets::Scripts::GameSean {

class Square;

/// What a scan of a board area found: squares whose chip could take a cat, and how
/// many chips there already carry one.
struct SquareInfo {
    std::vector<Square*> empties;
    int charaCount = 0;
};

}  // namespace Assets::Scripts::GameSean
