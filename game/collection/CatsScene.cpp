/*
 * Runs the collection screen from waking to leaving. On waking, each button is set from the
 * player's progress; then the panel slides in, and the buttons are connected when it has arrived.
 * A tap on a found cat marks it as read, clears its badge and opens its page. Close slides the
 * panel out and then calls onClosed.
 */
#include "game/collection/CatsScene.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"
#include "game/collection/CatButton.h"
#include "game/collection/CatDetailPopup.h"
#include "game/collection/CatsForUISprite.h"
#include "game/collection/LivePopup.h"
#include "game/dialog/AndroidBackBtn.h"
#include "game/dialog/Dialog.h"
#include "game/dialog/SlideLeftPanel.h"
#include "game/persistence/ProgressManager.h"

void CatsScene::awake() {
    if (mainCanvas) Dialog::DefaultParent = mainCanvas->gameObject();
    for (std::size_t i = 0; i < catButtons.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        const bool opened = ProgressManager::isCatOpened(id);
        catButtons[i]->setEnabled(opened);
        // A cat not found yet gets no badge, and its picture is not even loaded.
        if (!opened) continue;
        updateNewIcon(static_cast<int>(i));
        catButtons[i]->setSprite(CatsForUISprite::GetSprite(context(), id));
    }
}

void CatsScene::start() {
    Anim->Open([this] { connectButtons(); });
}

void CatsScene::onEnable() { AndroidBackBtn::Add(this); }
void CatsScene::onDisable() { AndroidBackBtn::Remove(this); }

void CatsScene::connectButtons() {
    // A second connection would make one tap act twice.
    if (connected_) return;
    connected_ = true;
    buttonTop->onClick.add([this] { Close(); });
    for (std::size_t i = 0; i < catButtons.size(); ++i)
        catButtons[i]->button->onClick.add([this, i] { OnCatButton(static_cast<int>(i)); });
}

// Asks the progress anew on each call, so the read mark must be set before this runs. Index 4 asks
// about cat 5.
void CatsScene::updateNewIcon(int index) {
    engine::GameObject* target = catButtons[static_cast<std::size_t>(index)]->button->gameObject();
    if (ProgressManager::hasCatsInfoRead(index + 1)) newIconCreater.Remove(target);
    else newIconCreater.Add(target);
}

void CatsScene::OnCatButton(int index) {
    // While a page is open, or once the screen is leaving, a tap changes nothing: the
    // cat keeps its badge until its own page has really been shown.
    if (IsClosedDialog || livePopup(CatDetailPopup::Intc)) return;
    if (index < 0 || static_cast<std::size_t>(index) >= catButtons.size()) return;
    const int id = index + 1;
    // A locked button takes no taps, but this method is public and so checks for itself.
    if (!ProgressManager::isCatOpened(id)) return;
    // Only the first opening marks and saves; opening a cat that was already read writes nothing.
    if (!ProgressManager::hasCatsInfoRead(id)) {
        ProgressManager::setCatsInfoRead(id);
        try {
            ProgressManager::save();
        } catch (const std::exception& e) {
            // Kept in memory: the next save stores it.
            engine::Log::error("cat " + std::to_string(id) + " read was not saved: " + e.what());
        }
        updateNewIcon(index);
    }
    CatDetailPopup::CreateAndShow(id, mainCanvas ? mainCanvas->gameObject() : nullptr);
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::CLICK_BTN());
}

void CatsScene::Close() {
    // The top button and the back key both come here, and the flag lets only the first through. It
    // also makes OnCatButton ignore taps while the panel slides out.
    if (IsClosedDialog) return;
    IsClosedDialog = true;
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::CLICK_BTN());
    Anim->Close([this] {
        if (onClosed) onClosed();
    });
}

void CatsScene::dumpFields(nlohmann::json& out) const {
    nlohmann::json cats = nlohmann::json::array();
    for (const CatButton* b : catButtons) {
        nlohmann::json c;
        b->dumpFields(c);
        cats.push_back(c);
    }
    out["cats"] = cats;
    out["IsClosedDialog"] = IsClosedDialog;
    out["buttonsLive"] = connected_;
}
