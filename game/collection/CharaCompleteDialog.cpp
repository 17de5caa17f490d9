/*
 * Takes the dialog for a completed collection through its life. Show instantiates the template,
 * records it in Intc and connects the buttons when the opening motion ends. The close button and
 * the static Close both lead to AskToClose, which puts up a confirmation whose left button calls
 * CloseNow. That disconnects the buttons, plays the closing motion and destroys the object.
 */
#include "game/collection/CharaCompleteDialog.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"
#include "game/collection/LivePopup.h"
#include "game/dialog/Dialog.h"
#include "game/dialog/DialogOpenCloseController.h"
#include "game/lang/GameStrings.h"
#include "game/share/ShareManager.h"

engine::Ref<CharaCompleteDialog> CharaCompleteDialog::Intc;

CharaCompleteDialog* CharaCompleteDialog::Show(engine::GameObject* Parent) {
    if (livePopup(Intc)) return nullptr;
    engine::Context& ctx = Parent ? Parent->context() : engine::Context::current();
    engine::GameObject* root = ctx.prefabs().instantiate(TEMPLATE_PATH, Parent);
    auto* dialog = root->getComponent<CharaCompleteDialog>();
    Intc = dialog;
    if (dialog->MainTitleTxt) dialog->MainTitleTxt->text = GameStrings::CHARA_COMPLETE_DIALOG::TITLE().load();
    engine::Ref<CharaCompleteDialog> self(dialog);
    dialog->Anim->Open([self] {
        if (self) self->connectButtons();
    });
    return dialog;
}

void CharaCompleteDialog::Close() {
    if (CharaCompleteDialog* open = livePopup(Intc)) open->AskToClose();
}

void CharaCompleteDialog::connectButtons() {
    // The static Close can start the closing before the opening has ended, and the buttons must
    // then stay unconnected.
    if (connected_ || closing_) return;
    connected_ = true;
    shareToken_ = ShareBtn->onClick.add([this] { Share(); });
    closeToken_ = CloseBtn->onClick.add([this] { AskToClose(); });
}

void CharaCompleteDialog::disconnectButtons() {
    // The tokens are valid only while connected_ is true, so the flag guards both removals.
    if (!connected_) return;
    connected_ = false;
    ShareBtn->onClick.remove(shareToken_);
    CloseBtn->onClick.remove(closeToken_);
}

void CharaCompleteDialog::Share() {
    if (closing_) return;
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::CLICK_BTN());
    ShareManager::Share_screenShot(GameStrings::CHARA_COMPLETE_DIALOG::SHARE().load(), nullptr);
}

void CharaCompleteDialog::AskToClose() {
    // confirmation_ is a Ref: once the confirmation is gone it tests false, and the question can
    // be asked again.
    if (closing_ || confirmation_) return;
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::CLICK_BTN());
    using D = GameStrings::CHARA_COMPLETE_DIALOG::DIALOG;
    Dialog::Setting s;
    s.TitleTxt = D::TITLE().load();
    s.ContetsTxt = D::CONTENT().load();
    engine::Ref<CharaCompleteDialog> self(this);
    s.LeftBtn = Dialog::BtnSetting{GameStrings::CLOSE().load(), [self] {
                                       if (self) self->CloseNow();
                                   }};
    // No action is given: closing_ stays false and the buttons stay connected.
    s.RightBtn = Dialog::BtnSetting{GameStrings::NOT_CLOSE().load(), nullptr};
    // Over this dialog, on the same canvas.
    confirmation_ = Dialog::CreateAndShow(std::move(s), gameObject()->parent());
}

void CharaCompleteDialog::CloseNow() {
    if (closing_) return;
    // Set before the motion starts, so that a share or another close request during it does
    // nothing.
    closing_ = true;
    disconnectButtons();
    engine::Ref<CharaCompleteDialog> self(this);
    Anim->Close([self] {
        if (self) self->gameObject()->destroy();
    });
}

void CharaCompleteDialog::onDisable() {
    // A newer dialog may have been shown while this one was leaving, and its entry must stay.
    if (Intc == this) Intc.reset();
}

void CharaCompleteDialog::dumpFields(nlohmann::json& out) const {
    out["title"] = MainTitleTxt ? MainTitleTxt->text : "";
    out["buttonsLive"] = connected_;
    out["confirmationOpen"] = static_cast<bool>(confirmation_);
    out["closing"] = closing_;
}
