/*
 * Slides a panel in, hooks up its close button in the opening callback, and on closing slides it
 * out and runs the caller's callback, while the back-key registration follows enable and disable.
 */
#include "game/scenes/ComingPanel.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"
#include "game/dialog/AndroidBackBtn.h"
#include "game/dialog/SlideLeftPanel.h"

void ComingPanel::onEnable() { AndroidBackBtn::Add(this); }

void ComingPanel::onDisable() { AndroidBackBtn::Remove(this); }

void ComingPanel::start() {
    slide_->Open([this] { closeButton_->onClick.add([this] { Close(); }); });
}

void ComingPanel::Close() {
    // The button and the back key both end up here, so a second press must not repeat the sound or
    // the slide.
    if (closed_) return;
    closed_ = true;
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::CLICK_BTN());
    slide_->Close([this] {
        if (onClosed_) onClosed_();
    });
}

void ComingPanel::dumpFields(nlohmann::json& out) const { out["closed"] = closed_; }
