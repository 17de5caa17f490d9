#pragma once
#include <cstdint>
#include <vector>

namespace Mirubo::GameBalance {

enum class BlockLevelType : std::int32_t { VERY_EASY = 0, EASY = 1, NORMAL = 2, HARD = 3, VERY_HARD = 4 };

/// The shapes by how hard they are to place.
class BlockLevel {
public:
    BlockLevel() = delete;
    static const std::vector<int>& GetAllIDs(BlockLevelType type);
    /// The group in a random order, cut to `length`.
    static std::vector<int> GetIDs(BlockLevelType type, int length);
};

}  // namespace Mirubo::GameBalance
