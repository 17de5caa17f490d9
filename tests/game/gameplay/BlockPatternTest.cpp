/*
 * Checks the block shape table against a written-out copy, then the random helpers by their ranges
 * and by the set of values they return.
 */
#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "game/gameplay/BlockPattern.h"
#include "game/gameplay/GameUtility.h"

using namespace Assets::Scripts::GameSean;

TEST(BlockPattern, TableShapesAndReferenceChips) {
    ASSERT_EQ(BlockPattern::types().size(), static_cast<std::size_t>(BlockPattern::PATTERN_MAX));
    // The last field is an index into the shape's cell matrix, not a coordinate: shape 6 has 2 x 2
    // cells, and 3 is the last of them.
    struct Row { int id, col, row, chips, center; };
    const Row rows[] = {{0, 1, 1, 1, 0},  {1, 1, 2, 2, 0},  {2, 1, 3, 3, 1},   {3, 1, 4, 4, 1},  {4, 1, 5, 5, 2},
                        {5, 2, 1, 2, 0},  {6, 2, 2, 3, 3},  {7, 2, 2, 3, 2},   {8, 2, 2, 3, 1},  {9, 2, 2, 3, 0},
                        {10, 2, 2, 4, 0}, {11, 3, 1, 3, 1}, {12, 3, 3, 5, 8},  {13, 3, 3, 5, 6}, {14, 3, 3, 5, 0},
                        {15, 3, 3, 5, 2}, {16, 3, 3, 9, 4}, {17, 4, 1, 4, 1},  {18, 4, 4, 7, 15}, {19, 4, 4, 7, 12},
                        {20, 4, 4, 7, 0}, {21, 4, 4, 7, 3}, {22, 5, 1, 5, 2}};
    for (const Row& r : rows) {
        const BlockPattern* p = BlockPattern::getPatternByID(r.id);
        ASSERT_NE(p, nullptr) << r.id;
        EXPECT_EQ(p->col, r.col) << r.id;
        EXPECT_EQ(p->row, r.row) << r.id;
        EXPECT_EQ(p->chipCount, r.chips) << r.id;
        // Area counts empty cells too: shape 18 covers 4 x 4 = 16 cells but has 7 chips.
        EXPECT_EQ(p->area, r.col * r.row);
        EXPECT_EQ(p->center, r.center) << r.id;
        EXPECT_NE(p->matrix[static_cast<std::size_t>(p->center)], 0) << "the reference chip is a chip, shape " << r.id;
    }
    // Valid ids run from 0 to 22, so these are the nearest misses on either side.
    EXPECT_EQ(BlockPattern::getPatternByID(23), nullptr);
    EXPECT_EQ(BlockPattern::getPatternByID(-1), nullptr);
    const BlockPattern* six = BlockPattern::getPatternByID(6);  // .# / ##
    EXPECT_FALSE(six->isThereChipAt(0, 0));
    EXPECT_TRUE(six->isThereChipAt(1, 0));
    // Coordinates outside the shape must answer false and not read a neighbouring cell.
    EXPECT_FALSE(six->isThereChipAt(2, 0));
    EXPECT_FALSE(six->isThereChipAt(0, 2));
}

TEST(GameUtility, RangesAndPermutations) {
    engine::Context ctx;
    ctx.random().seed(7);
    for (int i = 0; i < 2000; ++i) {
        int v = GameUtility::getRandomIntInRange(3, 6);
        // The upper bound is excluded: only 3, 4 and 5 may come.
        EXPECT_TRUE(v >= 3 && v < 6);
        float f = GameUtility::getRandomFloat();
        EXPECT_TRUE(f >= 0 && f <= 0.999f);
    }
    for (int n : {1, 4, 10}) {
        auto t = GameUtility::getRandomIntTable(n);
        // Sorting turns any permutation of 0 to n-1 into its own indices. A duplicate is caught:
        // 2, 0, 2, 1 sorts to 0, 1, 2, 2 and fails at index 3.
        std::sort(t.begin(), t.end());
        for (int i = 0; i < n; ++i) EXPECT_EQ(t[static_cast<std::size_t>(i)], i);
    }
    EXPECT_TRUE(GameUtility::getRandomIntTable(0).empty());
}
