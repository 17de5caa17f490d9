/*
 * Runs the course shared by the result screens: slideIn() connects the buttons once the panel is
 * open, and Close() leads through closing() and the slide-out to slidOut().
 */
#include "game/results/ResultPanel.h"

#include <nlohmann/json.hpp>

#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"
#include "game/dialog/AndroidBackBtn.h"
#include "game/dialog/SlideLeftPanel.h"
#include "game/scenes/SceneFlow.h"

void ResultPanel::onEnable() {
    IsClosedDialog = false;
    AndroidBackBtn::Add(this);
}

void ResultPanel::onDisable() { AndroidBackBtn::Remove(this); }

void ResultPanel::slideIn() {
    Anim->Open([this] { connectButtons(); });
}

void ResultPanel::Close() {
    if (IsClosedDialog) return;
    IsClosedDialog = true;
    closing();
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::CLICK_BTN());
    Anim->Close([this] { slidOut(); });
}

void ResultPanel::loadScene(GameDefine::SceneIndex scene) {
    // The count is not reset when the screen is enabled again, so one instance loads one scene at
    // most.
    if (loads_ > 0) return;
    ++loads_;
    SceneFlow::go(scene);
}

void ResultPanel::dumpFields(nlohmann::json& out) const {
    out["IsClosedDialog"] = IsClosedDialog;
    out["sceneLoads"] = loads_;
}
