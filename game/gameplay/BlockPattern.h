#pragma once
#include <vector>

namespace Assets::Scripts::GameSean {

/// One of the 23 piece shapes; immutable once made.
class BlockPattern {
public:
    BlockPattern(int ID_, int col_, int row_, const std::vector<int>& matrix_, int center_);

    int ID;
    int col;
    int row;
    int area;
    int chipCount;
    /// Row-major, top row first: non-zero where the cell holds a chip.
    std::vector<int> matrix;
    /// Matrix index of the reference chip (where the score popup appears).
    int center;

    bool isThereChipAt(int x, int y) const;

    /// The shape with this ID, or null.
    static const BlockPattern* getPatternByID(int ID_);
    static const std::vector<BlockPattern>& types();
    static constexpr int PATTERN_MAX = 23;
};

}  // namespace Assets::Scripts::GameSean
