/*
 * Opens the menu over the board and carries out the player's choice. The state is SHOWING_DIALOG
 * while the menu is up; Close hands play back, and the other two choices set GAME_OVER before a
 * scene change, so the buttons stay dead until it happens.
 */
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"
#include "game/balance/GameBalance.h"
#include "game/gameplay/GameBoard.h"
#include "game/persistence/ResumeManager.h"
#include "game/scenes/GameDefine.h"

// The in-game menu: close, go home with the game kept for next time, or play again.

namespace Assets::Scripts::GameSean {

void GameBoard::onMenuButtonOn() {
    // Opening from this state is what lets Close simply set WAITING_INTERACTION again.
    if (state != STATE::WAITING_INTERACTION) return;
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::CLICK_BTN());
    ShowMenuDialog();
}

void GameBoard::ShowMenuDialog() {
    state = STATE::SHOWING_DIALOG;
    engine::Ref<GameBoard> self(this);
    GameSceneMenuDialog::Show(mainCanvas ? mainCanvas->gameObject() : nullptr, [self](GameSceneMenuDialog::State s) {
        if (self) self->onPauseDialogResult(s);
    });
}

void GameBoard::onPauseDialogResult(GameSceneMenuDialog::State type) {
    switch (type) {
        case GameSceneMenuDialog::State::Replay:
            // The old snapshot must go, or the new board could resume the game being abandoned. A
            // failure is logged and the replay goes ahead.
            try {
                ResumeManager::clear();
            } catch (const std::exception& e) {
                engine::Log::error(std::string("the saved game could not be removed: ") + e.what());
            }
            state = STATE::GAME_OVER;
            // A ReplayScene callback, when set, takes the place of loading the game scene.
            if (ReplayScene) ReplayScene();
            else context().scenes().load(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::GAME));
            return;
        case GameSceneMenuDialog::State::GoHome:
            // Saved before the state changes: the snapshot stores the state, and a later save
            // would record GAME_OVER.
            saveToResume();
            if (!isTutorial) Mirubo::GameBalance::GameBalance::EndGame();
            state = STATE::GAME_OVER;
            context().scenes().load(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::TITLE));
            return;
        case GameSceneMenuDialog::State::Close: state = STATE::WAITING_INTERACTION; return;
    }
}

}  // namespace Assets::Scripts::GameSean
