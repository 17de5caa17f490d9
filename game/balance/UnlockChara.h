#pragma once

namespace Mirubo::GameBalance {

/// One unlock step: the cat it unlocks and the accumulated score it needs.
class UnlockChara {
public:
    UnlockChara(int CharaID, int Score) : CharaID(CharaID), Score(Score) {}

    int CharaID;
    int Score;
};

}  // namespace Mirubo::GameBalance
