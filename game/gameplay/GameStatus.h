#pragma once

namespace Assets::Scripts::GameSean {

class GameStatus {
public:
    /// The bonus for erasing `n` lines at once.
    static int AddBonusScore(int n) {
        if (n <= 2) return 0;
        if (n <= 5) return 100 * (n - 2);
        return 50 * n + 50;
    }
};

}  // namespace Assets::Scripts::GameSean
