#pragma once
#include <cstdint>

/// One board square of a saved game.
class SquareItem {
public:
    std::int32_t state = 0;
    /// −1 no chip, 0 a chip without a cat, k > 0 a chip carrying cat k.
    std::int32_t type = 0;
    bool hasCat = false;

    SquareItem() = default;
    SquareItem(int state_, int type_, bool hasCat_) : state(state_), type(type_), hasCat(hasCat_) {}

    bool operator==(const SquareItem&) const = default;
};
