#pragma once

namespace Mirubo::GameBalance {

/// What the score settings need to know of the game in progress (the board answers).
class ILevelState {
public:
    virtual ~ILevelState() = default;
    virtual int GetBestScore() = 0;
    /// The cat level of the game in progress.
    virtual int GetLevel() = 0;
    /// Accumulated score plus the score of the game in progress.
    virtual int GetCurrentScore() = 0;
};

}  // namespace Mirubo::GameBalance
