#pragma once
#include "game/gameplay/Block.h"
#include "game/gameplay/GameBoard.h"

/// A board one chip short of row 9 and column 9, and three single chips waiting: the
/// piece of slot 2 dropped on (9, 9) clears both.
inline void setUpClearingBoard(Assets::Scripts::GameSean::GameBoard& board) {
    using namespace Assets::Scripts::GameSean;
    board.clearAllBlocksAndChips();
    for (int i = 0; i < 9; ++i) {
        board.createChipAt(0, i, 9);
        board.createChipAt(0, 9, i);
    }
    for (auto& sq : board.squares) sq.state = Square::STATE::EMPTY;
    for (int slot = 0; slot < 3; ++slot) board.createBlockAtSlot(0, slot)->startInteraction();
    board.state = GameBoard::STATE::WAITING_INTERACTION;
}
