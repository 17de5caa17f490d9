#pragma once
#include <utility>

#include "game/balance/ILevelState.h"
#include "game/balance/IScore.h"
#include "game/balance/LevelStateRef.h"
#include "game/balance/ScoreSettingData.h"

namespace Mirubo::GameBalance {

/// The score settings at the level the game in progress has reached, asked afresh on
/// every call. Without a (live) level state the level reads as 0.
class Score : public IScore {
public:
    Score(ILevelState* LevelState, ScoreSettingData Data) : Data(std::move(Data)), LevelState(LevelState) {}

    int GetLine() const override;
    int GetScoreForLevel() const override;
    int GetUnLockLatestChara() const override;
    bool HasNextScoreForLevel() const override;
    bool IsCompletedAllLevel() const override;
    int GetCharaScore(int CharaID) const override;

    ScoreSettingData Data;
    LevelStateRef LevelState;

private:
    int level() const;
    int steps() const { return static_cast<int>(Data.m_unlock.size()); }
};

}  // namespace Mirubo::GameBalance
