#pragma once
#include <cstdint>

namespace Mirubo::GameBalance {

/// Which strategy chooses the shapes offered in the slots.
enum class BlockIDSettingType : std::int32_t {
    SIZE_PATTERN = 0,
    LEVEL_PATTERN = 1,
    WOODY_PATTERN = 2,
};

}  // namespace Mirubo::GameBalance
