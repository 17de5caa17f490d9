/*
 * Checks the board's rules on real board objects: how world points map to squares, when a piece
 * fits and lands, how pieces are built and animated, and which square a new cat gets. The tests
 * call the board directly and run frames just where time or clean-up matters. The suite names are
 * aliases of one fixture class, so every test starts from the same emptied board with a fixed
 * seed. Squares count x from the left and y from the top, while world y grows upwards, which is
 * why rows change sign in the position checks.
 */
#include "BoardFixture.h"

using namespace gameplaytest;

using BoardGeometry = BoardFixture;
using Placement = BoardFixture;
using Pieces = BoardFixture;
using CatSquares = BoardFixture;

TEST_F(BoardGeometry, SquaresComeFromTheBoardPicture) {
    // The ten columns share the 4.5 units of the board's width, which gives 0.45 a square.
    EXPECT_NEAR(GameBoard::squareWidth, 0.45f, 1e-5);
    EXPECT_NEAR(board->boardRect.w, 4.5f, 1e-5);
    EXPECT_NEAR(board->boardRect.y + board->boardRect.h / 2, GameScene::BOARD_Y, 1e-5);
    engine::Vec3 topLeft = board->getChipPositionOnBoard(0, 0);
    // 0.225 is half a square: the position is the square's centre, measured in from the left and
    // top edges.
    EXPECT_NEAR(topLeft.x, board->boardRect.x + 0.225f, 1e-5);
    EXPECT_NEAR(topLeft.y, board->boardRect.y + board->boardRect.h - 0.225f, 1e-5);
    // Squares are stored row by row, so index 37 is x 7, y 3.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(board->squares[static_cast<std::size_t>(i)].x, i % 10);
        EXPECT_EQ(board->squares[static_cast<std::size_t>(i)].y, i / 10);
    }
}

TEST_F(BoardGeometry, WhereADroppedPieceLands) {
    const engine::Rect r = board->boardRect;
    const float xMax = r.x + r.w, yMin = r.y;
    // A one-cell piece, so its centre is also the centre of the cell being tested.
    Block* one = piece(0);
    // Centre inside the bottom-right square: (9, 9); exactly on the right edge: nothing.
    EXPECT_EQ(board->convBlockCoordToPos({xMax - 0.1f, yMin + 0.1f}, *one), (POINT_INT{9, 9}));
    EXPECT_FALSE(board->convBlockCoordToPos({xMax, yMin + 0.1f}, *one));
    EXPECT_FALSE(board->convBlockCoordToPos({r.x - 0.01f, yMin + 1}, *one));

    Block* tall = piece(4, 1);  // 1 x 5 vertical
    // At its lowest position the anchor is (x, 5); one step lower and its bottom cell is off.
    EXPECT_EQ(board->convBlockCoordToPos(dropPointFor(*tall, 3, 5), *tall), (POINT_INT{3, 5}));
    // The bottom cell's centre in row 9 lies 0.225 above the board's lower edge, so moving down
    // 0.3 puts it 0.075 below that edge.
    engine::Vec2 low = dropPointFor(*tall, 3, 5);
    EXPECT_FALSE(board->convBlockCoordToPos({low.x, low.y - 0.3f}, *tall));
    // Every anchor round-trips through the reverse conversion.
    for (int y = 0; y <= 5; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(board->convBlockCoordToPos(dropPointFor(*tall, x, y), *tall), (POINT_INT{x, y}));
}

TEST_F(BoardGeometry, ACellCentreOnTheRightOrBottomEdgeDoesNotLandAndLosesNoChip) {
    const engine::Rect r = board->boardRect;
    const float sw = GameBoard::squareWidth;
    Block* bar = piece(5);  // 2 x 1
    // Its right cell centre exactly on the right edge: the tests of the edges pass,
    // but the anchor's last column would be 10.
    engine::Vec2 onRightEdge{r.x + r.w - sw / 2, r.y + r.h / 2};
    EXPECT_FALSE(board->convBlockCoordToPos(onRightEdge, *bar));
    EXPECT_FALSE(board->putBlockAt(onRightEdge, *bar));
    Block* col = piece(1, 1);  // 1 x 2
    // The piece is two squares tall, so with its centre half a square above the edge its lower
    // cell is centred on the edge itself.
    engine::Vec2 onBottomEdge{r.x + r.w / 2, r.y + GameBoard::squareHeight / 2};
    EXPECT_FALSE(board->putBlockAt(onBottomEdge, *col));
    // The anchor (9, 0) is a real square, but the second cell would need column 10.
    EXPECT_FALSE(board->putBlockAt(9, 0, *bar)) << "a direct anchor off the board is refused too";
    for (const auto& row : rows()) EXPECT_EQ(row, "..........");
    EXPECT_EQ(bar->chips.size(), 2u) << "the piece keeps its chips to fly back with";
}

TEST_F(Placement, FitAgainstTheEdgesAndErasingSquares) {
    const BlockPattern& five = *BlockPattern::getPatternByID(22);  // 5 x 1
    EXPECT_TRUE(board->canPutBlockAt(5, 0, five)) << "x + col = 10 fits";
    EXPECT_FALSE(board->canPutBlockAt(6, 0, five)) << "x + col = 11 does not";
    EXPECT_FALSE(board->canPutBlockAt(-1, 0, five));
    EXPECT_FALSE(board->canPutBlockAt(0, -1, five));
    EXPECT_FALSE(board->canPutBlockAt(0, 10, five));

    // Chips being erased count as free for the fit test, never for placing.
    const BlockPattern& single = *BlockPattern::getPatternByID(0);
    // Two kinds of leaving chip are set up: here the square carries the mark, while at (3, 2) the
    // chip's own state does.
    Chip* marked = board->createChipAt(0, 2, 2);
    board->square(2, 2).state = Square::STATE::WAITING_ERASE;
    Chip* erasing = board->createChipAt(0, 3, 2);
    // Only NORMAL blocks the fit. The loop leaves the chip STOPPED, and that is the state the
    // placement at (3, 2) below still refuses.
    for (Chip::STATE s : {Chip::STATE::NORMAL, Chip::STATE::ERASIING, Chip::STATE::ERASED, Chip::STATE::STOPPED}) {
        erasing->state = s;
        EXPECT_EQ(board->canPutBlockAt(3, 2, single), s != Chip::STATE::NORMAL) << static_cast<int>(s);
    }
    EXPECT_TRUE(board->canPutBlockAt(2, 2, single));
    (void)marked;
    // One piece makes all three attempts, so a refusal must leave it able to be placed later.
    Block* p = piece(0);
    EXPECT_FALSE(board->putBlockAt(2, 2, *p));
    EXPECT_FALSE(board->putBlockAt(3, 2, *p));
    EXPECT_TRUE(board->putBlockAt(4, 2, *p));
}

TEST_F(Placement, PlacingHandsTheChipsToTheBoard) {
    Block* l = piece(13);  // #.. / #.. / ###
    // The shape is 3 x 3, so with its top-left at (6, 7) it covers columns 6 to 8 and rows 7 to 9,
    // touching the bottom edge.
    ASSERT_TRUE(board->putBlockAt(dropPointFor(*l, 6, 7), *l));
    EXPECT_EQ(l->posX, 6);
    EXPECT_EQ(l->posY, 7);
    EXPECT_EQ(l->curScale, 1) << "settled to full size";
    auto r = rows();
    EXPECT_EQ(r[7], "......#...");
    EXPECT_EQ(r[8], "......#...");
    EXPECT_EQ(r[9], "......###.");
    Chip* c = board->getChipAt(8, 9);
    EXPECT_EQ(c->state, Chip::STATE::NORMAL);
    EXPECT_EQ(c->gameObject()->parent(), board->gameObject());
    // The row number is added to the base order, so a chip in row 9 gets base + 9.
    EXPECT_EQ(c->spriteRenderer->sortingOrder, GameBoard::CHIP_SORTING_ORDER + 9) << "lower rows draw over upper ones";
    EXPECT_EQ(board->square(8, 9).state, Square::STATE::EMPTY) << "placed chips leave the square unmarked";
    engine::Vec3 expect = board->getChipPositionOnBoard(8, 9);
    EXPECT_NEAR(c->transform().position().x, expect.x, 1e-5);
    EXPECT_NEAR(c->transform().position().y, expect.y, 1e-5);
    Block* again = piece(13, 1);
    EXPECT_FALSE(board->putBlockAt(6, 7, *again)) << "squares with chips refuse";
    // Coordinates outside 0 to 9 give null rather than a chip from a neighbouring row.
    EXPECT_EQ(board->getChipAt(-1, 0), nullptr);
    EXPECT_EQ(board->getChipAt(10, 0), nullptr);
    EXPECT_EQ(board->getChipAt(0, 10), nullptr);
}

TEST_F(Pieces, EveryShapeBuildsItsChipsInMatrixOrder) {
    for (const BlockPattern& p : BlockPattern::types()) {
        // The slots are reused in turn, which works because each piece is deleted before the next
        // one is built.
        Block* b = board->createBlockAtSlot(p.ID, p.ID % 3);
        ASSERT_EQ(static_cast<int>(b->chips.size()), p.chipCount) << p.ID;
        // The matrix is read row by row, and a chip's index is its place there, gaps included.
        // Shape 6, .# over ##, gives 1, 2, 3.
        std::vector<int> expected;
        for (int i = 0; i < p.area; ++i)
            if (p.matrix[static_cast<std::size_t>(i)]) expected.push_back(i);
        for (std::size_t i = 0; i < b->chips.size(); ++i) {
            Chip* c = b->chips[i];
            EXPECT_EQ(c->index, expected[i]) << p.ID;
            EXPECT_EQ(c->state, Chip::STATE::FIX);
            EXPECT_EQ(c->spriteRenderer->sortingOrder, GameBoard::BLOCK_SORTING_ORDER);
            // Laid out around the piece's centre.
            int col = c->index % p.col, row = c->index / p.col;
            // With three columns the offsets are -0.45, 0 and 0.45. The row term is reversed
            // because row 0 is the highest in world space.
            EXPECT_NEAR(c->transform().localPosition().x, GameBoard::squareWidth * (col - (p.col - 1) / 2.0f), 1e-5);
            EXPECT_NEAR(c->transform().localPosition().y, GameBoard::squareHeight * ((p.row - 1) / 2.0f - row), 1e-5);
        }
        EXPECT_EQ(b->state, Block::STATE::WAITING_START);
        EXPECT_EQ(b->curScale, 0) << "invisible until its turn";
        board->deteleBlockAndChips(b);
    }
    frames(1);
    EXPECT_TRUE(board->blocks.empty());
}

TEST_F(Pieces, ChipLookupsOnShapesSixTwelveAndSixteen) {
    Block* six = piece(6);  // .# / ##
    EXPECT_EQ(six->getChipAt(1, 0), six->chips[0]);
    EXPECT_EQ(six->getChipAt(0, 0), nullptr);
    // Column 2 is outside this two-wide shape. Taken as a plain index, 2 + 0 * 2 would reach the
    // filled cell (0, 1), so the null shows that the column is checked.
    EXPECT_EQ(six->getChipAt(2, 0), nullptr);
    Block* square = piece(16, 1);
    EXPECT_EQ(square->getChipAtCenter(), square->getChipAt(1, 1));
    Block* twelve = piece(12, 2);
    EXPECT_EQ(twelve->getChipAtCenter(), twelve->getChipAt(2, 2));
}

TEST_F(Pieces, GrowInPickUpAndReturnRunOnTheirClock) {
    Block* b = board->createBlockAtSlot(10, 1);
    frames(4);
    EXPECT_EQ(b->curScale, 0) << "waits for startDisplaying";
    b->startDisplaying();
    frames(4);  // 0.1 s
    // Half of the 0.2 s has passed, so the scale is half of the slot size 0.5.
    EXPECT_NEAR(b->curScale, 0.25f, 1e-4);
    frames(4);  // 0.2 s: slot size, and one frame later ready
    EXPECT_NEAR(b->curScale, 0.5f, 1e-5);
    EXPECT_EQ(b->state, Block::STATE::INITIAL_ANIMATION);
    frames(1);
    EXPECT_EQ(b->state, Block::STATE::WAITING_INTERACTION);

    b->startMoving({0, 0});
    frames(2);  // 0.05 s into the pick-up
    // Picking up grows the piece from 0.5 to 1 in 0.2 s; after 0.05 s a quarter of that is done,
    // giving 0.625.
    EXPECT_NEAR(b->curScale, 0.5f + 0.25f * 0.5f, 1e-4);
    b->returnToHome();  // dropped within 0.2 s
    frames(4);
    // Halfway through the return the scale is 0.75, midway from 1 to 0.5, although the piece was
    // let go at 0.625.
    EXPECT_NEAR(b->curScale, 0.5f + 0.5f * 0.5f, 1e-4) << "the return recomputes scale from time only";
    frames(4);
    EXPECT_EQ(b->state, Block::STATE::WAITING_INTERACTION);
    EXPECT_EQ(b->transform().localPosition(), b->homePosition);
    EXPECT_NEAR(b->curScale, 0.5f, 1e-6);
}

TEST_F(Pieces, ThreeDealtPiecesAppearOneAfterAnother) {
    board->createBlocks();
    ASSERT_EQ(board->blocks.size(), 3u);
    EXPECT_EQ(board->state, GameBoard::STATE::CREATING_BLOCK);
    // -1 means not ready yet. Each entry keeps the first frame in which its piece could be picked
    // up, so the order of the three can be compared.
    std::vector<int> readyAt(3, -1);
    for (int f = 1; f <= 40; ++f) {
        frames(1);
        for (int i = 0; i < 3; ++i)
            if (readyAt[static_cast<std::size_t>(i)] < 0 && board->blocks[static_cast<std::size_t>(i)]->state == Block::STATE::WAITING_INTERACTION)
                readyAt[static_cast<std::size_t>(i)] = f;
    }
    EXPECT_LT(readyAt[0], readyAt[1]);
    EXPECT_LT(readyAt[1], readyAt[2]);
    EXPECT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION);
    // The list and the slots agree by index, so blocks[i] is the piece waiting in slot i.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(board->slots[static_cast<std::size_t>(i)]->block.get(), board->blocks[static_cast<std::size_t>(i)]);
}

TEST_F(Pieces, SlotHitAreasAndDeletingPieces) {
    Slot* s = board->slots[1];
    engine::Vec3 c = s->transform().localPosition();
    EXPECT_TRUE(s->isCollide(c.x, c.y));
    // With the lower edges in and the upper ones out, a point shared by two touching areas would
    // belong to one of them.
    EXPECT_TRUE(s->isCollide(s->rect.x, s->rect.y)) << "min edges inside";
    EXPECT_FALSE(s->isCollide(s->rect.x + s->rect.w, c.y)) << "max edges outside";
    Block* a = piece(0, 0);
    Block* b = piece(1, 1);
    board->clearSlot();
    frames(1);
    EXPECT_TRUE(board->blocks.empty());
    EXPECT_FALSE(board->slots[0]->block);
    (void)a;
    (void)b;
    board->deteleBlock(nullptr);  // not in the list: left alone
}

TEST_F(CatSquares, QuadrantWithFewestCatsAndOnlyFreeChips) {
    EXPECT_EQ(board->getVacantSquare(), nullptr) << "an empty board has no chip for a cat";
    // Top-left quadrant: two cats and one free chip; bottom-right: one free chip, no cat.
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}}) {
        Chip* c = board->createChipAt(3, x, y);
        // createChipAt marks the square as taken; setting it to EMPTY gives it the state a placed
        // chip leaves, which a cat needs.
        board->square(x, y).state = Square::STATE::EMPTY;
        c->hasCat = true;
    }
    board->createChipAt(0, 2, 0);
    board->square(2, 0).state = Square::STATE::EMPTY;
    board->createChipAt(0, 7, 7);
    board->square(7, 7).state = Square::STATE::EMPTY;
    board->createChipAt(0, 8, 8);  // made by createChipAt: CHIP_EXISTS, never chosen
    // The order of the quadrants is random, so one call proves little. The other two quadrants
    // have no cats either, but no free chip, so they must be passed over.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(board->getVacantSquare(), &board->square(7, 7));
    SquareInfo tl = board->getEmptySqaresInArea(0, 0, 5, 5);
    // The squares with cats are EMPTY too, yet only (2, 0) counts as free because it has no cat.
    EXPECT_EQ(tl.charaCount, 2);
    EXPECT_EQ(tl.empties.size(), 1u);
    board->clearAllChips();
    frames(1);
    EXPECT_EQ(board->getVacantSquare(), nullptr);
    for (const auto& row : rows()) EXPECT_EQ(row, "..........");
}

TEST_F(CatSquares, TiedQuadrantsGoToTheFirstInTheShuffledOrder) {
    board->createChipAt(0, 0, 0);
    board->square(0, 0).state = Square::STATE::EMPTY;
    board->createChipAt(0, 9, 9);
    board->square(9, 9).state = Square::STATE::EMPTY;
    // Replay the same draws: the shuffle decides, then a one-candidate pick draws nothing.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        ctx.random().seed(seed);
        // Quadrant 0 is the top-left and 3 the bottom-right. They tie with no cats and one free
        // chip each, so whichever comes first in this order should win.
        auto order = GameUtility::getRandomIntTable(4);
        int first = -1;
        for (int q : order)
            if (q == 0 || q == 3) {
                first = q;
                break;
            }
        // Seeding again makes the board draw the same shuffle. An extra draw before it inside
        // getVacantSquare would upset the prediction.
        ctx.random().seed(seed);
        Square* got = board->getVacantSquare();
        EXPECT_EQ(got, first == 0 ? &board->square(0, 0) : &board->square(9, 9)) << seed;
    }
}
