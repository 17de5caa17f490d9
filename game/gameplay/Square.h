#pragma once
#include "engine/core/Ref.h"

namespace Assets::Scripts::GameSean {

class Chip;

/// One board cell. It does not own its chip: the board destroys chips through deletehip.
class Square {
public:
    enum class STATE { EMPTY = 0, CHIP_EXISTS = 1, WAITING_ERASE = 2 };

    Square() = default;
    Square(int x_, int y_) : x(x_), y(y_) {}

    int x = 0;
    int y = 0;
    STATE state = STATE::EMPTY;
    engine::Ref<Chip> chip;

    void clear() {
        chip = nullptr;
        state = STATE::EMPTY;
    }
};

}  // namespace Assets::Scripts::GameSean
