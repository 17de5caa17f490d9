#include <gtest/gtest.h>

#include <algorithm>

#include "PlayFixture.h"
#include "engine/render/ParticleEmitter.h"
#include "game/gameplay/BoardEffects.h"

namespace gameplaytest {
namespace {

struct BoardEffectsTest : Play {
    BoardEffects* effects() const { return board->gameObject()->getComponentInChildren<BoardEffects>(); }

    struct Seen {
        float largestScale = 0;  ///< of the landed piece's chips, over the frames after the drop
        float scaleAfter = 0;    ///< once the settle is over
        int mostWoodChips = 0;
        int mostBurst = 0;
        int framesToNextPiece = 0;
    };
    /// Drops piece `id` on (x, y) and watches the frames after it until the board waits again.
    Seen drop(int id, int x, int y) {
        place(id, x, y);
        Seen s;
        Chip* landed = board->getChipAt(x, y);
        engine::Ref<Chip> chip(landed);
        for (int f = 0; f < 400 && (f < 6 || board->state != GameBoard::STATE::WAITING_INTERACTION); ++f) {
            frames(1);
            if (board->state != GameBoard::STATE::WAITING_INTERACTION) s.framesToNextPiece = f + 1;
            if (chip && f < 4) s.largestScale = std::max(s.largestScale, chip->transform().localScale().x);
            s.mostWoodChips = std::max(s.mostWoodChips, effects()->woodChips()->particleCount());
            s.mostBurst = std::max(s.mostBurst, effects()->burst()->particleCount());
        }
        frames(static_cast<int>(BoardEffects::SETTLE_DURATION / 0.025f) + 2);
        if (chip) s.scaleAfter = chip->transform().localScale().x;
        return s;
    }
};

TEST_F(BoardEffectsTest, LandingSettlesErasingThrowsWoodChipsAndThreeLinesBurst) {
    struct Case {
        const char* what;
        std::vector<int> rows;  ///< rows filled but for column 0
        int piece;              ///< dropped with its top-left cell on (0, first row)
        bool erases;
        int bursts;
    };
    const Case cases[] = {
        {"a piece that completes nothing", {}, 0, false, 0},
        {"one row", {4}, 0, true, 0},
        {"two rows", {4, 5}, 1, true, 0},
        {"three rows", {4, 5, 6}, 2, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board->clearAllBlocksAndChips();
        board->clearAllChips();
        for (int y : c.rows) fillRow(y, {0});
        // Two more pieces wait in their slots, so the board asks for the next move at once.
        piece(0, 1);
        piece(0, 2);
        const int burstsBefore = effects()->bursts();
        const Seen s = drop(c.piece, 0, c.rows.empty() ? 0 : c.rows.front());
        if (!c.erases) {
            EXPECT_GT(s.largestScale, 1.02f) << "the landed chips swell";
            EXPECT_FLOAT_EQ(s.scaleAfter, 1.0f) << "and settle back to size";
        }
        EXPECT_EQ(s.mostWoodChips > 0, c.erases);
        EXPECT_EQ(effects()->bursts() - burstsBefore, c.bursts);
        EXPECT_EQ(s.mostBurst > 0, c.bursts > 0);
        EXPECT_LE(s.mostWoodChips, effects()->woodChips()->maxParticles) << "drawn from the emitter's pool";

        // The same drop with the effects switched off asks for the next move on the same frame.
        board->clearAllBlocksAndChips();
        board->clearAllChips();
        for (int y : c.rows) fillRow(y, {0});
        piece(0, 1);
        piece(0, 2);
        effects()->setEnabled(false);
        const Seen plain = drop(c.piece, 0, c.rows.empty() ? 0 : c.rows.front());
        effects()->setEnabled(true);
        EXPECT_EQ(s.framesToNextPiece, plain.framesToNextPiece) << "the effects never hold up play";
        board->state = GameBoard::STATE::NONE;
    }
}

}  // namespace
}  // namespace gameplaytest
