#include "game/gameplay/BlockPattern.h"
#include "game/gameplay/GameBoard.h"

// What a drop would complete, worked out without touching the board.

namespace Assets::Scripts::GameSean {

std::vector<int> GameBoard::linesCompletedAt(int x, int y, const BlockPattern& p) const {
    auto filled = [&](int cx, int cy) {
        const int c = cx - x, r = cy - y;
        if (c >= 0 && r >= 0 && c < p.col && r < p.row && p.isThereChipAt(c, r)) return true;
        return getChipAt(cx, cy) != nullptr;  // the rule markDeletableChips applies
    };
    std::vector<int> lines;
    for (int row = 0; row < 10; ++row) {
        int n = 0;
        while (n < 10 && filled(n, row)) ++n;
        if (n == 10) lines.push_back(row);
    }
    for (int col = 0; col < 10; ++col) {
        int n = 0;
        while (n < 10 && filled(col, n)) ++n;
        if (n == 10) lines.push_back(10 + col);
    }
    return lines;
}

}  // namespace Assets::Scripts::GameSean
