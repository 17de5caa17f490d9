/*
 * Takes a game from the last failed fit to the stored result. canPutBlocksInSlots marks which
 * waiting pieces still have room; gameOver shows the banner, then leads either to the dialog that
 * offers an exchange or straight to showGameOverView, which writes the records and loads the
 * result scene. Two flags stop repeats: gameOverShown_ guards the banner and is lowered again by
 * an exchange, while gameEnded_ is raised before the result is stored.
 */
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"
#include "game/gameplay/CanNotSetBlockWall.h"
#include "game/balance/GameBalance.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/GameBoard.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/ResumeManager.h"
#include "game/persistence/ScoreManager.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/SceneChangeManager.h"

// The end of a game: the fit test that decides it, and storing the result.

namespace Assets::Scripts::GameSean {

// No waiting pieces gives true, so an empty tray does not read as a lost game. The search stops at
// a piece's first free position, but the outer loop goes on, because setLocatable must be
// refreshed for each enabled piece. Disabled pieces do not count as fitting and keep their mark.
bool GameBoard::canPutBlocksInSlots() {
    if (blocks.empty()) return true;
    bool any = false;
    for (Block* b : blocks) {
        if (!b->isEnabled) continue;
        bool fits = false;
        for (int y = 0; y < 10 && !fits; ++y)
            for (int x = 0; x < 10 && !fits; ++x) fits = canPutBlockAt(x, y, *b->pattern);
        b->setLocatable(fits);
        any = any || fits;
    }
    return any;
}

void GameBoard::gameOver() {
    if (gameOverShown_ || gameEnded_) return;
    gameOverShown_ = true;
    // Nothing is dragged or pressed under the banner.
    state = STATE::SHOWING_DIALOG;
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::GAME_OVER);
    engine::Ref<GameBoard> self(this);
    // With no items left and the video items already taken, the dialog has nothing to offer. With
    // 0 items but itemChangeHasGot still false, the dialog opens.
    const bool ends = ProgressManager::getItemChangeCount() <= 0 && itemChangeHasGot;
    if (!canNotSetBlockWall) {
        if (ends) showGameOverView();
        else OpenCanNotSetBlockDialog();
        return;
    }
    // The callbacks are added before Show, so an opening or closing reported at once is not
    // missed.
    if (ends)
        canNotSetBlockWall->OnOpend.add([self] {
            if (self) self->showGameOverView();
        });
    else
        canNotSetBlockWall->OnClosed.add([self] {
            if (self) self->OpenCanNotSetBlockDialog();
        });
    canNotSetBlockWall->Show();
}

void GameBoard::OpenCanNotSetBlockDialog() {
    if (gameEnded_) return;
    state = STATE::SHOWING_DIALOG;
    isDisplayingCanNotSetBlockDialog = true;
    engine::Ref<GameBoard> self(this);
    CanNotSetBlockDialog::Show(mainCanvas ? mainCanvas->gameObject() : nullptr, [self](CanNotSetBlockDialog::State v) {
        if (self) self->onGameOverDialogResult(v);
    });
}

void GameBoard::onGameOverDialogResult(CanNotSetBlockDialog::State value) {
    if (value == CanNotSetBlockDialog::State::Close) {
        isDisplayingCanNotSetBlockDialog = false;
        showGameOverView();
        return;
    }
    // An exchange takes the dialog away; otherwise it stays with the dialog the item opened.
    useItem();
}

void GameBoard::closeGameOverDialog() {
    CanNotSetBlockDialog::DestroyDialog();
    isDisplayingCanNotSetBlockDialog = false;
}

void GameBoard::showGameOverView() {
    if (gameEnded_) return;
    gameEnded_ = true;
    state = STATE::GAME_OVER;
    if (!isTutorial) SceneChangeManager::hasGameCompleted = true;
    moveRecorder.finished(*this);
    // A folder that cannot be written loses this result, not the app: the player is told
    // (SaveNotice) and plays on.
    auto attempt = [](const char* what, auto&& step) {
        try {
            step();
        } catch (const std::exception& e) {
            engine::Log::error(std::string(what) + ": " + e.what());
        }
    };
    // Removed so that the next board does not resume a finished game. Each write is its own
    // attempt, so one failure does not stop the later ones or the scene change.
    attempt("the saved game could not be removed", [] { ResumeManager::clear(); });
    const engine::DateTime now = context().clock().now();
    ScoreManager::setLastScore(score(), now);
    // A score of 0 becomes the last score but does not enter the rankings.
    if (score() > 0) ScoreManager::addScoreToRankings(score(), now);
    if (IsCompletedLevel) ScoreManager::setAccumulatedScore(0);
    else ScoreManager::addAccumulatedScore(score());
    attempt("the scores could not be saved", [] { ScoreManager::save(); });
    if (IsCompletedLevel) ProgressManager::setCatLevel(curLevel);
    for (int id : openedCats) ProgressManager::setCatOpened(id);
    openedCats.clear();
    attempt("the progress could not be saved", [] { ProgressManager::save(); });
    if (!isTutorial) Mirubo::GameBalance::GameBalance::EndGame();
    context().scenes().load(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::GAMECLEAR));
}

}  // namespace Assets::Scripts::GameSean
