/*
 * A plain value with field-by-field equality; the constructor stores its arguments as given,
 * without any range check, so callers must validate them.
 */
#pragma once
#include <cstdint>

/// One waiting piece of a saved game.
class BlockItem {
public:
    std::int32_t slot = 0;
    std::int32_t state = 0;
    std::int32_t patternID = 0;
    bool locatable = false;

    BlockItem() = default;
    BlockItem(int slot_, int state_, int patternID_, bool locatable_)
        : slot(slot_), state(state_), patternID(patternID_), locatable(locatable_) {}

    bool operator==(const BlockItem&) const = default;
};
