#pragma once

namespace Mirubo::GameBalance {

/// The score settings as the board asks for them.
class IScore {
public:
    virtual ~IScore() = default;
    virtual int GetLine() const = 0;
    /// The accumulated score that completes the current level.
    virtual int GetScoreForLevel() const = 0;
    /// The highest cat ID available at the current level.
    virtual int GetUnLockLatestChara() const = 0;
    virtual bool HasNextScoreForLevel() const = 0;
    virtual bool IsCompletedAllLevel() const = 0;
    /// -1 for a cat that does not exist.
    virtual int GetCharaScore(int CharaID) const = 0;
};

}  // namespace Mirubo::GameBalance
