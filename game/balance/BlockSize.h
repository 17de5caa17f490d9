#pragma once
#include <cstdint>
#include <vector>

namespace Mirubo::GameBalance {

enum class BlockSizeType : std::int32_t { SIZE_1x1 = 0, SIZE_2x2 = 1, SIZE_3x3 = 2, SIZE_4x4 = 3, SIZE_5x5 = 4 };

/// The shapes grouped by their longer side: a shape of n cells across or down is in
/// group n - 1.
class BlockSize {
public:
    BlockSize() = delete;
    /// `length` members of the group, each drawn on its own (repetition possible).
    static std::vector<int> GetIDs(BlockSizeType type, int length);
    /// The groups `type`, `type` - 1, ..., SIZE_1x1 one after the other.
    static std::vector<int> GetInRangeIDs(BlockSizeType type);
    /// Those in a random order, cut to `length`.
    static std::vector<int> GetInRangeIDs(BlockSizeType type, int length);
};

}  // namespace Mirubo::GameBalance
