#pragma once
#include <map>
#include <vector>

#include "game/balance/UnlockChara.h"

namespace Mirubo::GameBalance {

/// The points of play and the unlock steps of the cats, index = cat level.
class ScoreSettingData {
public:
    ScoreSettingData();

    /// Points per erased line.
    int m_Line = 100;
    /// Each step is the score to collect after the previous unlock, not a running total.
    std::vector<UnlockChara> m_unlock;
    /// Points for erasing a chip that carries cat k, for k = 1 ... 20.
    std::map<int, int> m_Chara;
};

}  // namespace Mirubo::GameBalance
