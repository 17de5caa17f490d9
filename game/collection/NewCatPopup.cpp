/*
 * Plays queued cat announcements one at a time on a single shared popup. CreateAndShow puts a
 * request in the queue, update takes the next one while nothing is showing, and showNext fills in
 * the picture and name and triggers the opening. The animation then leads to OnFinishOpen, which
 * hooks up the close button; Close triggers the closing, whose end leads to OnFinishClose.
 * IsActivePopup spans that whole cycle, so requests arriving meanwhile wait.
 */
#include "game/collection/NewCatPopup.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"
#include "game/collection/CatDetailPopup.h"
#include "game/collection/CatsForUISprite.h"
#include "game/collection/LivePopup.h"
#include "game/dialog/AndroidBackBtn.h"
#include "game/lang/GameStrings.h"

engine::Ref<NewCatPopup> NewCatPopup::Intc;

void NewCatPopup::CreateAndShow(engine::GameObject* Parent, std::function<void()> CloseCallBack, int CharaID) {
    // A live popup is reused and the request joins its queue: with cat 3 on screen, a request for
    // cat 5 waits until 3 has closed.
    NewCatPopup* popup = livePopup(Intc);
    if (!popup) {
        engine::Context& ctx = Parent ? Parent->context() : engine::Context::current();
        engine::GameObject* root = ctx.prefabs().instantiate(TEMPLATE_PATH, Parent);
        popup = root->getComponent<NewCatPopup>();
        Intc = popup;
        if (popup->textTitle) popup->textTitle->text = GameStrings::UNLOCK_NEW_CAT().load();
    }
    popup->Queues.push_back(Content{Parent, CharaID, std::move(CloseCallBack)});
}

void NewCatPopup::update() {
    if (!IsActivePopup && !Queues.empty()) showNext();
}

void NewCatPopup::showNext() {
    Content next = std::move(Queues.front());
    Queues.pop_front();
    // Requests can name different parents, so the popup moves to the one this request asked for;
    // if that parent is gone by now, it stays where it is.
    if (next.Parent && next.Parent.get() != gameObject()->parent()) gameObject()->setParent(next.Parent.get(), false);
    gameObject()->setAsLastSibling();
    CurrentCloseCallBack = std::move(next.CloseCallBack);
    currentId_ = next.CharaID;
    if (imageCat) imageCat->sprite = CatsForUISprite::GetSprite(context(), next.CharaID);
    if (textName) textName->text = CatDetailPopup::AttributesOf(next.CharaID).name;
    closing_ = false;
    IsFinishOpenAnime = false;
    IsActivePopup = true;
    Anim->setTrigger(OPEN_TRIGGER);
}

void NewCatPopup::OnPop() { IGameSound::get(context()).PlaySE(GameSoundsNames::SE::POP_CHARA); }

void NewCatPopup::OnCheer() { IGameSound::get(context()).PlaySE(GameSoundsNames::SE::BEST_SCORE); }

void NewCatPopup::OnFinishOpen() {
    // The board and the cats' atlases stay; what the last screens left behind goes.
    context().resources().unloadUnused();
    if (!connected_) {
        connected_ = true;
        closeToken_ = buttonClose->onClick.add([this] { Close(); });
    }
    IsFinishOpenAnime = true;
}

void NewCatPopup::Close() {
    // Ignored between announcements, during the opening and once closing has begun, so a second
    // tap or a back key can't trigger the closing twice.
    if (!IsActivePopup || !IsFinishOpenAnime || closing_) return;
    closing_ = true;
    if (connected_) {
        buttonClose->onClick.remove(closeToken_);
        connected_ = false;
    }
    Anim->setTrigger(CLOSE_TRIGGER);
}

void NewCatPopup::OnFinishClose() {
    if (!IsActivePopup) return;
    std::function<void()> callback = std::move(CurrentCloseCallBack);
    CurrentCloseCallBack = nullptr;
    // The callback may queue the next cat: it then shows on this same popup.
    if (callback) callback();
    // Tested after the callback, so a cat it has just queued keeps the popup alive. Clearing
    // IsActivePopup below then lets update open that cat.
    if (Queues.empty()) {
        gameObject()->destroy();
        if (Intc == this) Intc.reset();
    }
    IsActivePopup = false;
}

void NewCatPopup::onEnable() { AndroidBackBtn::Add(this); }

void NewCatPopup::onDisable() {
    AndroidBackBtn::Remove(this);
    // Intc may already refer to a newer popup, which must stay reachable.
    if (Intc == this) Intc.reset();
}

void NewCatPopup::dumpFields(nlohmann::json& out) const {
    out["charaId"] = currentId_;
    out["queued"] = Queues.size();
    out["IsActivePopup"] = IsActivePopup;
    out["IsFinishOpenAnime"] = IsFinishOpenAnime;
    out["closing"] = closing_;
    out["picture"] = imageCat && imageCat->sprite ? imageCat->sprite->path() : "";
    out["name"] = textName ? textName->text : "";
}
