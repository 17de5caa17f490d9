/*
 * Answers score questions by reading the current level and using it as an index into the unlock
 * steps. Level L means L steps are done, so step L is the one in progress.
 */
#include "game/balance/Score.h"

#include "engine/core/Log.h"

namespace Mirubo::GameBalance {

int Score::level() const {
    ILevelState* state = LevelState.get();
    return state ? state->GetLevel() : 0;
}

int Score::GetLine() const { return Data.m_Line; }

int Score::GetScoreForLevel() const {
    if (Data.m_unlock.empty()) return 0;
    const int L = level();
    // A negative level asks for the first step rather than reading before the table.
    if (L < 0) return Data.m_unlock.front().Score;
    // From the level after the last step on, the last step's score is repeated.
    return L < steps() ? Data.m_unlock[static_cast<std::size_t>(L)].Score : Data.m_unlock.back().Score;
}

int Score::GetUnLockLatestChara() const {
    const int L = level();
    if (L == 0) return 1;
    if (Data.m_unlock.empty()) return 1;
    // The step just completed is L - 1: level 3 reads entry 2, which is cat 4.
    if (L > 0 && L <= steps()) return Data.m_unlock[static_cast<std::size_t>(L - 1)].CharaID;
    return Data.m_unlock.back().CharaID;
}

bool Score::HasNextScoreForLevel() const {
    const int L = level();
    // With the 19 default steps, level 18 is on the last step, so both this and
    // IsCompletedAllLevel are false; level 19 completes all.
    return L >= 0 && L < steps() - 1;
}

bool Score::IsCompletedAllLevel() const {
    const int L = level();
    return L >= 0 && L >= steps();
}

int Score::GetCharaScore(int CharaID) const {
    auto it = Data.m_Chara.find(CharaID);
    if (it != Data.m_Chara.end()) return it->second;
    engine::Log::error("存在しないCharaIDが指定されました");
    return -1;
}

}  // namespace Mirubo::GameBalance
