/*
 * Fills the rows built under RankItemsPerent from the saved ranking and marks the row of the last
 * game. awake() collects the rows, start() fills them by position and slides the panel in, and
 * closing it ends in the title scene.
 */
#include "game/results/RankingScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/animation/SpriteNumbers.h"
#include "game/dialog/Dialog.h"
#include "game/lang/GameStrings.h"
#include "game/persistence/ScoreManager.h"
#include "game/results/RankingItem.h"
#include "game/scenes/SceneChangeManager.h"
#include "game/scenes/SceneFlow.h"
#include "game/scenes/UiBuilder.h"

using S = GameDefine::SceneIndex;

bool RankingScene::isHighlighted(S previous, const std::string& entryDate, const std::optional<std::string>& lastScoreDate) {
    // The match is by date and not by score: of two rows with 300 points, only the one dated like
    // the last game is marked. Without a last score nothing matches.
    return previous != S::TITLE && lastScoreDate && entryDate == *lastScoreDate;
}

void RankingScene::awake() {
    if (mainCanvas) Dialog::DefaultParent = mainCanvas->gameObject();
    UiBuilder::localize(textTitle, GameStrings::SCORE().meta.Id);
    RankingItems.clear();
    for (engine::GameObject* row : RankItemsPerent->children())
        if (auto* item = row->getComponent<RankingItem>()) RankingItems.push_back(item);
}

void RankingScene::start() {
    const std::vector<ScoreItem>& ranking = ScoreManager::getRankings();
    std::optional<std::string> lastDate;
    if (const auto& last = ScoreManager::getLastScore()) lastDate = last->date;
    for (std::size_t k = 0; k < RankingItems.size(); ++k) {
        RankingItem* row = RankingItems[k];
        // With three saved scores and ten rows, the rows at k = 3 to 9 are hidden.
        if (k >= ranking.size()) {
            row->gameObject()->setActive(false);
            continue;
        }
        row->gameObject()->setActive(true);
        row->scoreDisplay->ChangeNumber(ranking[k].score);
        if (isHighlighted(SceneChangeManager::previousScene, ranking[k].date, lastDate))
            row->scoreDisplay->Forcus(true, FocusColor);
    }
    slideIn();
}

void RankingScene::connectButtons() {
    buttonClose->onClick.add([this] { Close(); });
}

void RankingScene::closing() { buttonClose->onClick.clear(); }

void RankingScene::slidOut() { loadScene(S::TITLE); }
