/*
 * Maps between positions and the 10 by 10 squares, and puts pieces and chips on them. Column 0 is
 * at the left and row 0 at the top, while y positions grow upwards, so rows are measured down from
 * the top edge. A drop goes through landingAt, which turns the piece's centre into a square and
 * applies fitsAt, and then putBlockAt moves the chips from the piece to the board. The looser
 * canPutBlockAt answers whether a piece has room, counting squares that are being erased as free.
 */
#include "game/gameplay/GameBoard.h"

#include "engine/render/SpriteRenderer.h"
#include "game/balance/GameBalance.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/BlockPattern.h"
#include "game/gameplay/Chip.h"
#include "game/gameplay/GameUtility.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"

// The board's squares: geometry, the fit test, placing, single chips, and the choice
// of a chip for a cat.

namespace Assets::Scripts::GameSean {

// --- geometry ----------------------------------------------------------------------

engine::Vec3 GameBoard::getChipPositionOnBoard(int x, int y) const {
    // Gives the centre of a square, hence the 0.5. On a board centred at 0 with squares 1 wide and
    // a total width of 10, column 0 lies at 0.5 - 5 = -4.5.
    engine::Vec3 b = board ? board->transform().localPosition() : engine::Vec3{};
    return {b.x + (static_cast<float>(x) + 0.5f) * squareWidth - totalWidth / 2,
            b.y + totalHeight / 2 - (static_cast<float>(y) + 0.5f) * squareHeight, 0};
}

// Takes the centre of the piece and returns the square of its top left cell, or nothing if the
// drop misses the board.
std::optional<POINT_INT> GameBoard::convBlockCoordToPos(engine::Vec2 pos, const Block& block) const {
    const float xMin = boardRect.x, yMin = boardRect.y;
    const float xMax = xMin + boardRect.w, yMax = yMin + boardRect.h;
    if (pos.x < xMin || pos.y < yMin || pos.x >= xMax || pos.y >= yMax) return std::nullopt;
    const float sw = squareWidth, sh = squareHeight;
    const float W = block.getWidth(), H = block.getHeight();
    // These are the centres of the outer cells, not the piece's edges, so a piece may hang over by
    // up to half a square and still snap in. With xMin 0, squares 1 wide and a piece 3 wide at
    // 4.2, left is 4.2 - 1.5 + 0.5 = 3.2, which gives column 3. The test below rules out negative
    // offsets, so the cast rounds down.
    const float left = pos.x - W / 2 + sw / 2;
    const float top = pos.y + H / 2 - sh / 2;
    const float right = pos.x + W / 2 - sw / 2;
    const float bottom = pos.y - H / 2 + sh / 2;
    if (left < xMin || top >= yMax || right > xMax || bottom < yMin) return std::nullopt;
    POINT_INT p{static_cast<int>((left - xMin) / sw), static_cast<int>((yMax - top) / sh)};
    // A cell centre exactly on the right or bottom edge would put the piece's last
    // column or row off the board: that drop does not land.
    if (p.x + block.pattern->col > 10 || p.y + block.pattern->row > 10) return std::nullopt;
    return p;
}

// The reverse of convBlockCoordToPos: the centre of a piece whose top left cell is x, y. A piece 3
// wide at column 3 gives 3 + 1.5 = 4.5, which maps back to column 3.
engine::Vec3 GameBoard::convPosToBlockCoord(int x, int y, const Block& block) const {
    const float xMin = boardRect.x, yMax = boardRect.y + boardRect.h;
    return {xMin + static_cast<float>(x) * squareWidth + block.getWidth() / 2,
            yMax - static_cast<float>(y) * squareHeight - block.getHeight() / 2, 0};
}

// --- fit and placement -------------------------------------------------------------

bool GameBoard::canPutBlockAt(int x, int y, const BlockPattern& p) const {
    // The whole pattern box must lie on the board: 3 columns at x = 8 would end at 11 and are
    // refused.
    if (x < 0 || y < 0 || x + p.col > 10 || y + p.row > 10) return false;
    for (int r = 0; r < p.row; ++r)
        for (int c = 0; c < p.col; ++c) {
            if (!p.isThereChipAt(c, r)) continue;
            const Square& sq = square(x + c, y + r);
            // Squares about to be erased, and chips whose erasing has begun, count as free.
            // Otherwise the game could be judged lost just before a line clears.
            if (sq.state == Square::STATE::WAITING_ERASE) continue;
            if (Chip* chip = sq.chip.get(); chip && chip->state < Chip::STATE::ERASIING) return false;
        }
    return true;
}

// Stricter than canPutBlockAt: a chip still on its square blocks the drop even while it is being
// erased, because placing over it would overwrite the square's chip.
bool GameBoard::fitsAt(int x, int y, const BlockPattern& p) const {
    for (int r = 0; r < p.row; ++r)
        for (int c = 0; c < p.col; ++c) {
            if (!p.isThereChipAt(c, r)) continue;
            // Off the board counts as taken, so no chip is ever placed outside it.
            if (x + c < 0 || x + c > 9 || y + r < 0 || y + r > 9) return false;
            if (getChipAt(x + c, y + r)) return false;
        }
    return true;
}

bool GameBoard::putBlockAt(int x, int y, Block& block) {
    const BlockPattern& p = *block.pattern;
    // Tested before settle, so a refused drop leaves both the piece and the board unchanged.
    if (!fitsAt(x, y, p)) return false;
    block.settle();
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::SET_BLOCK());
    for (int r = 0; r < p.row; ++r)
        for (int c = 0; c < p.col; ++c)
            if (Chip* chip = block.getChipAt(c, r)) putChipAt(x + c, y + r, chip);
    block.posX = x;
    block.posY = y;
    if (!isTutorial) Mirubo::GameBalance::GameBalance::BlockIDProvider().SetBlockToGameBord(p.ID);
    return true;
}

// Changes nothing. putBlockAt uses this same answer, so a square returned here is where a drop at
// that position lands while the board stays as it is.
std::optional<POINT_INT> GameBoard::landingAt(engine::Vec2 pos, const Block& block) const {
    auto at = convBlockCoordToPos(pos, block);
    if (!at || !fitsAt(at->x, at->y, *block.pattern)) return std::nullopt;
    return at;
}

bool GameBoard::putBlockAt(engine::Vec2 pos, Block& block) {
    auto at = landingAt(pos, block);
    return at && putBlockAt(at->x, at->y, block);
}

// --- single chips ------------------------------------------------------------------

Chip* GameBoard::CreateChip(engine::GameObject* Parent) {
    engine::GameObject* o = chipTemplate.instantiate(Parent);
    return o ? o->getComponent<Chip>() : nullptr;
}

// Expects x and y from 0 to 9. It marks the square CHIP_EXISTS, which keeps the chip out of the
// cat search in getEmptySqaresInArea.
Chip* GameBoard::createChipAt(int type, int x, int y) {
    Chip* chip = CreateChip(gameObject());
    chip->transform().setLocalPosition(getChipPositionOnBoard(x, y));
    chip->charaID = type;
    Square& sq = square(x, y);
    sq.chip = chip;
    sq.state = Square::STATE::CHIP_EXISTS;
    chip->state = Chip::STATE::NORMAL;
    chip->setOrgSortingOrder(CHIP_SORTING_ORDER + y);
    return chip;
}

void GameBoard::putChipAt(int x, int y, Chip* chip) {
    if (x < 0 || x > 9 || y < 0 || y > 9 || !chip) return;
    // The square's state is left as it was, unlike in createChipAt; the cat search reads that
    // state.
    square(x, y).chip = chip;
    chip->state = Chip::STATE::NORMAL;
    chip->gameObject()->setParent(gameObject(), false);
    chip->transform().setLocalPosition(getChipPositionOnBoard(x, y));
    chip->setOrgSortingOrder(CHIP_SORTING_ORDER + y);
}

// Null stands both for an empty square and for one off the board, so a caller that must tell them
// apart checks the range first, as fitsAt does.
Chip* GameBoard::getChipAt(int x, int y) const {
    if (x < 0 || x > 9 || y < 0 || y > 9) return nullptr;
    return square(x, y).chip.get();
}

// Does not touch the square that held the chip; clearAllChips resets the chip and the state
// itself.
void GameBoard::deletehip(Chip* chip) {
    if (!chip) return;
    chip->gameObject()->setParent(nullptr, true);
    chip->gameObject()->destroy();
}

void GameBoard::clearAllChips() {
    for (Square& sq : squares)
        if (Chip* c = sq.chip.get()) {
            deletehip(c);
            sq.chip = nullptr;
            sq.state = Square::STATE::EMPTY;
        }
}

// --- chips for cats ----------------------------------------------------------------

SquareInfo GameBoard::getEmptySqaresInArea(int left, int top, int w, int h) {
    // The squares gathered in empties do hold a chip, one without a cat; squares with no chip are
    // skipped. The area must lie inside the board.
    SquareInfo info;
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x) {
            Square& sq = square(x, y);
            Chip* chip = sq.chip.get();
            if (!chip) continue;
            if (chip->hasCat) ++info.charaCount;
            // A chip already on its way out takes no cat.
            else if (sq.state == Square::STATE::EMPTY && chip->state < Chip::STATE::ERASIING) info.empties.push_back(&sq);
        }
    return info;
}

// Picks a chip to receive a cat from the 5 by 5 quarter with the fewest cats, so cats spread out.
// Quarter 1 starts at column 5, row 0, and quarter 2 at column 0, row 5. The quarters come in
// random order and the comparison is strict, so the first one met wins a tie: with 2, 0, 0 and 1
// cats, either of the two empty of cats may be chosen. Returns null when no quarter has a suitable
// chip.
Square* GameBoard::getVacantSquare() {
    std::optional<SquareInfo> best;
    for (int q : GameUtility::getRandomIntTable(4)) {
        SquareInfo info = getEmptySqaresInArea((q % 2) * 5, (q / 2) * 5, 5, 5);
        if (info.empties.empty()) continue;
        if (!best || info.charaCount < best->charaCount) best = std::move(info);
    }
    if (!best) return nullptr;
    const int n = static_cast<int>(best->empties.size());
    return best->empties[static_cast<std::size_t>(n == 1 ? 0 : GameUtility::getRandomIntInRange(0, n))];
}

}  // namespace Assets::Scripts::GameSean
