#pragma once
#include <cstdint>
#include <vector>

namespace Mirubo::GameBalance {

enum class WoodyType : std::int32_t { F1 = 0, F2 = 1, F3 = 2, F4 = 3 };

/// The shape groups the shipped strategy draws from. They overlap on purpose
/// (12, 13 and 16 each stand in two) and leave out 11 and 18-21.
class Woody {
public:
    Woody() = delete;
    static const std::vector<int>& GetAllIDs(WoodyType type);
    /// The group in a random order, cut to `length`.
    static std::vector<int> GetIDs(WoodyType type, int length);
};

}  // namespace Mirubo::GameBalance
