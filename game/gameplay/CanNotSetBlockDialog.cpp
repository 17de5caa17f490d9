/*
 * Runs the game-over dialog from opening to removal. Show fills it and connects the buttons once
 * the opening animation is done, and presses then reach the caller through Result. Intc names the
 * one open dialog; DestroyDialog clears it before the closing animation, so a dialog on its way
 * out is no longer found.
 */
#include "game/gameplay/CanNotSetBlockDialog.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/dialog/DialogOpenCloseController.h"
#include "game/gameplay/ItemCounter.h"
#include "game/gameplay/PopupParent.h"
#include "game/lang/GameStrings.h"
#include "game/lang/LangStringLoader.h"
#include "game/persistence/ProgressManager.h"

namespace Assets::Scripts::GameSean {

engine::Ref<CanNotSetBlockDialog> CanNotSetBlockDialog::Intc;

void CanNotSetBlockDialog::Show(engine::GameObject* parent, std::function<void(State)> result) {
    CanNotSetBlockDialog* d = openSinglePopup<CanNotSetBlockDialog>(TEMPLATE_PATH, parent, result);
    if (!d) return;
    d->SetUp(ProgressManager::getItemChangeCount());
    engine::Ref<CanNotSetBlockDialog> self(d);
    d->Anim->Open([self] {
        // The dialog may have been destroyed or told to close while it was still opening; its
        // buttons must then stay dead.
        if (self && !self->closing_) self->connect();
    });
}

void CanNotSetBlockDialog::SetUp(int items) {
    using S = GameStrings::CAN_NOT_SET_BLOCK_DIALOG;
    MainTitleTxt->text = S::MAIN_TITLE().load();
    CloseText->text = S::END_GAME().load();
    Counter->showNumber(items);
    // With no items left the button offers the video instead, and VIDEO_ITEMS fills the
    // placeholder.
    UseItemBtnTxt->text = items > 0 ? S::USE_ITEM().load()
                                    : Mirubo::lang::Format(S::USE_ITEM_NOT_HAS().load(), std::to_string(VIDEO_ITEMS));
}

void CanNotSetBlockDialog::connect() {
    // Connecting twice would report each press twice.
    if (!tokens_.empty()) return;
    auto useItem = [this] {
        if (Result) Result(State::UseItem);
    };
    tokens_.emplace_back(UseItemBtn, UseItemBtn->onClick.add(useItem));
    tokens_.emplace_back(UseItemBtn2, UseItemBtn2->onClick.add(useItem));
    tokens_.emplace_back(CloseBtn, CloseBtn->onClick.add([this] {
        // A copy: the result may end the scene and this dialog with it.
        std::function<void(State)> result = Result;
        engine::Ref<CanNotSetBlockDialog> self(this);
        if (result) result(State::Close);
        // When the result has already destroyed this dialog there is nothing left to close.
        if (self) DestroyDialog();
    }));
}

void CanNotSetBlockDialog::disconnect() {
    for (auto& [button, token] : tokens_) button->onClick.remove(token);
    tokens_.clear();
}

void CanNotSetBlockDialog::DestroyDialog() {
    CanNotSetBlockDialog* d = Intc.get();
    if (!d) return;
    Intc = nullptr;
    d->closing_ = true;
    d->disconnect();
    // The scene may take the object away before the animation ends, so the callback holds a Ref
    // and checks it.
    engine::Ref<engine::GameObject> object(d->gameObject());
    d->Anim->Close([object] {
        if (object) object->destroy();
    });
}

bool CanNotSetBlockDialog::IsActive() { return Intc && Intc->gameObject()->activeInHierarchy(); }

void CanNotSetBlockDialog::onDestroy() {
    disconnect();
    // A newer dialog may have taken Intc while this one was closing, and its entry must survive.
    if (Intc.get() == this) Intc = nullptr;
    Result = nullptr;
}

void CanNotSetBlockDialog::dumpFields(nlohmann::json& out) const {
    out["buttonsLive"] = ButtonsLive();
    out["closing"] = closing_;
}

}  // namespace Assets::Scripts::GameSean
