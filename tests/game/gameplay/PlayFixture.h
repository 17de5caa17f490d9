#pragma once
#include <algorithm>
#include <initializer_list>

#include "BoardFixture.h"
#include "engine/input/Input.h"
#include "game/balance/GameBalance.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/ScoreManager.h"

namespace gameplaytest {

/// The board in play: balance and score settings set up, pointer input fed through
/// the engine's input, and records kept in a folder of the test's own.
struct Play : BoardFixture {
    engine::Input input;
    Play() {
        ctx.provide<engine::Input>(&input);
        ScoreManager::scoreData = ScoreData();
        ProgressManager::progressData = ProgressData();
        Mirubo::GameBalance::GameBalance::Initarize(board);
    }
    /// Fills row `y` except the columns listed.
    void fillRow(int y, std::initializer_list<int> gaps = {}) {
        for (int x = 0; x < 10; ++x)
            if (std::find(gaps.begin(), gaps.end(), x) == gaps.end()) board->createChipAt(0, x, y);
        for (int x = 0; x < 10; ++x) board->square(x, y).state = Square::STATE::EMPTY;
    }
    void fillColumn(int x, std::initializer_list<int> gaps = {}) {
        for (int y = 0; y < 10; ++y)
            if (std::find(gaps.begin(), gaps.end(), y) == gaps.end() && !board->getChipAt(x, y)) board->createChipAt(0, x, y);
        for (int y = 0; y < 10; ++y) board->square(x, y).state = Square::STATE::EMPTY;
    }
    /// Places piece `id` with its top-left cell on (x, y) as a player's drop would.
    void place(int id, int x, int y, int slot = 0) {
        Block* b = piece(id, slot);
        board->state = GameBoard::STATE::WAITING_INTERACTION;
        board->movingBlock = b;
        board->touchStartPos = {0, 0};
        board->state = GameBoard::STATE::MOVING_BLOCK;
        engine::Vec2 want = dropPointFor(*b, x, y);
        // touchPosToBlockPos with the start at the origin: p = t * a + (0, o).
        const auto& s = board->gameSettingData;
        board->onTouchEnd({want.x / s.touchAcceleration, (want.y - s.offsetFromTouch) / s.touchAcceleration});
    }
};


}  // namespace gameplaytest
