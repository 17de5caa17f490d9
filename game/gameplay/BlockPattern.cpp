/*
 * Holds the fixed table of piece shapes and derives each shape's area and chip count from its
 * matrix. The table is built on the first call of types() and then kept, so the pointers
 * getPatternByID returns stay valid while the game runs. Column x of row y is found at x + y *
 * col.
 */
#include "game/gameplay/BlockPattern.h"

#include <algorithm>

namespace Assets::Scripts::GameSean {

BlockPattern::BlockPattern(int ID_, int col_, int row_, const std::vector<int>& matrix_, int center_)
    : ID(ID_), col(col_), row(row_), area(col_ * row_), chipCount(0), center(center_) {
    // Cuts or zero-fills the matrix to exactly area cells, so isThereChipAt needs to check only x
    // and y before indexing.
    matrix.assign(matrix_.begin(), matrix_.begin() + std::min<std::size_t>(matrix_.size(), static_cast<std::size_t>(area)));
    matrix.resize(static_cast<std::size_t>(area), 0);
    chipCount = static_cast<int>(std::count_if(matrix.begin(), matrix.end(), [](int v) { return v != 0; }));
}

bool BlockPattern::isThereChipAt(int x, int y) const {
    return x >= 0 && y >= 0 && x < col && y < row && matrix[static_cast<std::size_t>(x + y * col)] != 0;
}

const std::vector<BlockPattern>& BlockPattern::types() {
    // Each row is ID, columns, rows, matrix, centre. Shape 6 is {0, 1, 1, 1} in 2 by 2: top right
    // and both bottom cells, with centre 3 at the bottom right. The centre must be a filled cell,
    // or Block::getChipAtCenter finds no chip.
    static const std::vector<BlockPattern> table = {
        {0, 1, 1, {1}, 0},
        {1, 1, 2, {1, 1}, 0},
        {2, 1, 3, {1, 1, 1}, 1},
        {3, 1, 4, {1, 1, 1, 1}, 1},
        {4, 1, 5, {1, 1, 1, 1, 1}, 2},
        {5, 2, 1, {1, 1}, 0},
        {6, 2, 2, {0, 1, 1, 1}, 3},
        {7, 2, 2, {1, 0, 1, 1}, 2},
        {8, 2, 2, {1, 1, 0, 1}, 1},
        {9, 2, 2, {1, 1, 1, 0}, 0},
        {10, 2, 2, {1, 1, 1, 1}, 0},
        {11, 3, 1, {1, 1, 1}, 1},
        {12, 3, 3, {0, 0, 1, 0, 0, 1, 1, 1, 1}, 8},
        {13, 3, 3, {1, 0, 0, 1, 0, 0, 1, 1, 1}, 6},
        {14, 3, 3, {1, 1, 1, 1, 0, 0, 1, 0, 0}, 0},
        {15, 3, 3, {1, 1, 1, 0, 0, 1, 0, 0, 1}, 2},
        {16, 3, 3, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 4},
        {17, 4, 1, {1, 1, 1, 1}, 1},
        {18, 4, 4, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 1}, 15},
        {19, 4, 4, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1}, 12},
        {20, 4, 4, {1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, 0},
        {21, 4, 4, {1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, 3},
        {22, 5, 1, {1, 1, 1, 1, 1}, 2},
    };
    return table;
}

const BlockPattern* BlockPattern::getPatternByID(int ID_) {
    for (auto& p : types())
        if (p.ID == ID_) return &p;
    return nullptr;
}

}  // namespace Assets::Scripts::GameSean
