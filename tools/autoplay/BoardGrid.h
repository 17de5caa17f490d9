#pragma once
#include <bitset>

namespace Assets::Scripts::GameSean {
class BlockPattern;
class GameBoard;
}  // namespace Assets::Scripts::GameSean

namespace autoplay {

/// Which squares are taken, as the bot looks ahead: a copy of the board it can place
/// pieces on and clear lines from without touching the game. The game itself decides
/// every real move; this only ranks the candidates.
class BoardGrid {
public:
    BoardGrid() = default;
    /// The board as the player sees it: chips that are being erased count as free.
    static BoardGrid of(const Assets::Scripts::GameSean::GameBoard& board);

    bool taken(int x, int y) const { return cells_[static_cast<std::size_t>(x + 10 * y)]; }
    void set(int x, int y, bool value = true) { cells_[static_cast<std::size_t>(x + 10 * y)] = value; }
    int takenCount() const { return static_cast<int>(cells_.count()); }

    bool fits(const Assets::Scripts::GameSean::BlockPattern& p, int x, int y) const;
    /// Places the piece and clears every full row and column; returns the lines cleared.
    int place(const Assets::Scripts::GameSean::BlockPattern& p, int x, int y);
    /// Free squares whose four neighbours are all taken or off the board.
    int isolatedEmpties() const;
    /// Somewhere a free 3 x 3 square, and somewhere a free straight line of five.
    bool roomFor3x3() const;
    bool roomFor1x5() const;

private:
    bool freeRect(int w, int h) const;
    std::bitset<100> cells_;
};

}  // namespace autoplay
