/*
 * Connects the number displays to their sources: the running score follows the board's
 * ScoreSubscribe event from start until onDestroy, while the best score is read once.
 */
#include "game/gameplay/ScoreDisplay.h"

#include "engine/core/Ref.h"
#include "game/animation/SpriteNumbers.h"
#include "game/gameplay/GameBoard.h"
#include "game/persistence/ScoreManager.h"

namespace Assets::Scripts::GameSean {

void ScoreDisplay::start() {
    NumberRender->Initarize(Bord->score());
    token_ = Bord->ScoreSubscribe.add([this](int s) { onScore(s); });
}

// A score of zero or less goes through Initarize, as the starting value does, instead of
// ChangeScore.
void ScoreDisplay::onScore(int score) {
    if (score <= 0) NumberRender->Initarize(score);
    else NumberRender->ChangeScore(score);
}

void ScoreDisplay::onDestroy() {
    // The board may already be gone when the scene ends.
    if (token_ && Bord) Bord->ScoreSubscribe.remove(token_);
}

void BestScoreDisplay::start() { NumberRender->ChangeNumber(ScoreManager::getBestScore()); }

}  // namespace Assets::Scripts::GameSean
