#include "game/scenes/SceneFlow.h"

#include "engine/core/Context.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/ScoreManager.h"
#include "game/scenes/SceneTransitionCloudsAnime.h"

namespace SceneFlow {

namespace {
using S = GameDefine::SceneIndex;
/// The best-score screen shows a last score among this many first entries of the ranking.
constexpr int kBestScoreRanks = 3;
}  // namespace

S exitOf(S from) {
    switch (from) {
    case S::GAMECLEAR: return ScoreManager::isLastScoreInRanking(kBestScoreRanks) ? S::BESTSCORE : S::SCORE;
    case S::SCORE:
    case S::BESTSCORE: return ScoreManager::isLastScoreInRanking() ? S::RANKING : S::TITLE;
    case S::TUTORIAL: return ProgressManager::isHelpBeforeGame ? S::GAME : S::INFO;
    default: return S::TITLE;
    }
}

void leave(S from) {
    const S to = exitOf(from);
    // The tutorial asked for from the title leads into that game once.
    if (from == S::TUTORIAL) ProgressManager::isHelpBeforeGame = false;
    go(to);
}

void go(S to) {
    const int index = BuildIndexEx::GetBuildIndex(to);
    if (to == S::GAME) SceneTransitionCloudsAnime::TransitionScene(index);
    else engine::Context::current().scenes().load(index);
}

}  // namespace SceneFlow
