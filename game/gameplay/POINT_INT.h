#pragma once

namespace Assets::Scripts::GameSean {

/// Board coordinates: column x and row y, 0-9 each.
struct POINT_INT {
    int x = 0;
    int y = 0;
    bool operator==(const POINT_INT&) const = default;
};

}  // namespace Assets::Scripts::GameSean
