/*
 * Models the 10 x 10 board as bits so that moves can be tried on copies. A grid comes from of() or
 * from set() calls, fits() tests a placement, place() carries it out, and the remaining queries
 * measure the grid that results. place() checks nothing itself, so fits() must have accepted the
 * same position.
 */
#include "tools/autoplay/BoardGrid.h"

#include "game/gameplay/BlockPattern.h"
#include "game/gameplay/GameBoard.h"

using Assets::Scripts::GameSean::BlockPattern;
using Assets::Scripts::GameSean::GameBoard;

namespace autoplay {

BoardGrid BoardGrid::of(const GameBoard& board) {
    BoardGrid g;
    // This relies on pattern 0 being a single chip: a square counts as taken when that chip cannot
    // go there.
    const BlockPattern& single = *BlockPattern::getPatternByID(0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) g.set(x, y, !board.canPutBlockAt(x, y, single));
    return g;
}

bool BoardGrid::fits(const BlockPattern& p, int x, int y) const {
    // Must come before taken(), which has no range check: x = 10, y = 3 would read bit 40, the
    // square (0, 4).
    if (x < 0 || y < 0 || x + p.col > 10 || y + p.row > 10) return false;
    for (int r = 0; r < p.row; ++r)
        for (int c = 0; c < p.col; ++c)
            if (p.isThereChipAt(c, r) && taken(x + c, y + r)) return false;
    return true;
}

int BoardGrid::place(const BlockPattern& p, int x, int y) {
    for (int r = 0; r < p.row; ++r)
        for (int c = 0; c < p.col; ++c)
            if (p.isThereChipAt(c, r)) set(x + c, y + r);
    // All full lines are noted before any is cleared. Clearing row 3 at once would empty its
    // crossing with a full column 7, and that column would no longer count.
    bool fullRow[10]{}, fullCol[10]{};
    int lines = 0;
    for (int i = 0; i < 10; ++i) {
        bool row = true, col = true;
        for (int j = 0; j < 10; ++j) {
            row = row && taken(j, i);
            col = col && taken(i, j);
        }
        fullRow[i] = row;
        fullCol[i] = col;
        lines += row + col;
    }
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            if (fullRow[i]) set(j, i, false);
            if (fullCol[i]) set(i, j, false);
        }
    return lines;
}

int BoardGrid::isolatedEmpties() const {
    int n = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            if (taken(x, y)) continue;
            const bool open = (x > 0 && !taken(x - 1, y)) || (x < 9 && !taken(x + 1, y)) || (y > 0 && !taken(x, y - 1)) ||
                              (y < 9 && !taken(x, y + 1));
            n += !open;
        }
    return n;
}

bool BoardGrid::freeRect(int w, int h) const {
    for (int y = 0; y + h <= 10; ++y)
        for (int x = 0; x + w <= 10; ++x) {
            bool free = true;
            for (int r = 0; r < h && free; ++r)
                for (int c = 0; c < w && free; ++c) free = !taken(x + c, y + r);
            if (free) return true;
        }
    return false;
}

bool BoardGrid::roomFor3x3() const { return freeRect(3, 3); }
bool BoardGrid::roomFor1x5() const { return freeRect(5, 1) || freeRect(1, 5); }

}  // namespace autoplay
