/*
 * Plain values of one running game, which ResumeManager saves, checks and restores; their place in
 * the stored array is fixed by RecordCodec, not by the declaration order.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "game/persistence/BlockItem.h"
#include "game/persistence/SquareItem.h"

/// A snapshot of the game in progress ("resume_data").
class ResumeData {
public:
    std::int32_t state = 0;
    std::int32_t curLevel = 0;
    std::int32_t score = 0;
    std::int32_t eraseStock = 0;
    bool waitingBlocksCleared = false;
    bool dialogNoItemChangeHasSeen = false;
    bool dialogNoItemBackHasSeen = false;
    bool itemChangeHasGot = false;
    bool itemBackHasGot = false;
    std::vector<std::int32_t> openedCats;
    /// The 100 squares in index order x + 10·y.
    std::vector<SquareItem> squareItems;
    // A usable snapshot has at most three, each with a different slot from 0 to 2.
    std::vector<BlockItem> blockItems;
    bool displayingCanNotSet = false;
    std::int32_t initialLevel = 0;
    bool isComplete = false;

    bool operator==(const ResumeData&) const = default;
};
