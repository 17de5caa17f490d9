/*
 * Builds, fills and closes the page of one cat. CreateAndShow instantiates the template, records
 * it in Intc, fills in the texts and the picture and starts the opening motion, whose end connects
 * the buttons. Close marks the page as closed, disconnects the buttons and plays the closing
 * motion, and the end of that destroys the object and runs the callback. The flags isClosedDialog
 * and connected_ keep these steps from running twice.
 */
#include "game/collection/CatDetailPopup.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"
#include "game/collection/CatsForUISprite.h"
#include "game/collection/LivePopup.h"
#include "game/dialog/AndroidBackBtn.h"
#include "game/dialog/DialogOpenCloseController.h"
#include "game/lang/MiruboLangManager.h"
#include "game/lang/SystemLanguageEx.h"
#include "game/share/ShareManager.h"

engine::Ref<CatDetailPopup> CatDetailPopup::Intc;

CatDetailPopup* CatDetailPopup::CreateAndShow(int caharaID, engine::GameObject* Parent) {
    if (livePopup(Intc)) return nullptr;
    engine::Context& ctx = Parent ? Parent->context() : engine::Context::current();
    engine::GameObject* root = ctx.prefabs().instantiate(TEMPLATE_PATH, Parent);
    auto* popup = root->getComponent<CatDetailPopup>();
    Intc = popup;
    popup->Fill(caharaID);
    // The motion can end after the page is gone, so its callback holds a Ref and tests it first.
    engine::Ref<CatDetailPopup> self(popup);
    popup->Anim->Open([self] {
        if (self) self->connectButtons();
    });
    return popup;
}

CatDetailPopup* CatDetailPopup::CreateAndShow(int caharaID, engine::GameObject* Parent,
                                              std::function<void()> CloseCallBack) {
    // The result is ignored on purpose: it is null when a page was already open, and then that
    // page gets the callback in place of the one it had.
    CreateAndShow(caharaID, Parent);
    CatDetailPopup* open = livePopup(Intc);
    if (open) open->CloseCallBack = std::move(CloseCallBack);
    return open;
}

Mirubo::lang::LangResoucesLoader<CatAttributes>& CatDetailPopup::catAttributes() {
    static Mirubo::lang::LangResoucesLoader<CatAttributes> loader(CatAttributes::CATEGORY);
    return loader;
}

CatAttributes::Param CatDetailPopup::AttributesOf(int id) {
    CatAttributes::registerKind(engine::Context::current().resources());
    const std::shared_ptr<CatAttributes> current = catAttributes().load();
    std::shared_ptr<CatAttributes> english;
    // The English record is loaded only when the current language lacks the record or this cat's
    // entry; otherwise pick gets null for it.
    if (!current || !current->find(id))
        english = Mirubo::lang::MiruboLangManager::LoadResouceExecute<CatAttributes>(
            Mirubo::lang::SystemLanguageEx::GetResoucesPath(engine::SystemLanguage::English, CatAttributes::CATEGORY));
    int found = 0;
    CatAttributes::Param p = CatAttributes::pick(id, current.get(), english.get(), &found);
    if (found == 1) engine::Log::error("cat " + std::to_string(id) + " has no name in the current language: the English one stands in");
    if (found == 2) engine::Log::error("cat " + std::to_string(id) + " has no name or description in any language");
    return p;
}

void CatDetailPopup::Fill(int id) {
    catId_ = id;
    const CatAttributes::Param attributes = AttributesOf(id);
    nameOfCat = attributes.name;
    if (textName) textName->text = attributes.name;
    if (textDescription) textDescription->text = attributes.description;
    std::shared_ptr<engine::Sprite> picture;
    // Ids count from 1 and the vector from 0, so cat 3 is spriteCats[2]. Testing id >= 1 first
    // keeps 0 and negative ids from wrapping to a huge index; these and ids past the end go to
    // CatsForUISprite.
    if (id >= 1 && static_cast<std::size_t>(id) <= spriteCats.size()) picture = spriteCats[static_cast<std::size_t>(id) - 1];
    if (!picture) picture = CatsForUISprite::GetSprite(context(), id);
    if (imageCat) imageCat->sprite = std::move(picture);
}

void CatDetailPopup::connectButtons() {
    // The back key can close the page while it is still opening, and a page on its way out must
    // not get live buttons.
    if (connected_ || isClosedDialog) return;
    connected_ = true;
    closeToken_ = buttonClose->onClick.add([this] { Close(); });
    shareToken_ = buttonShare->onClick.add([this] { Share(); });
}

void CatDetailPopup::Share() {
    if (isClosedDialog) return;
    ShareManager::Share_screenShot(nameOfCat, nullptr);
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::CLICK_BTN());
}

void CatDetailPopup::Close() {
    if (isClosedDialog) return;
    isClosedDialog = true;
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::CLICK_BTN());
    // False when the page was closed before its opening ended: no tokens were handed out then.
    if (connected_) {
        buttonClose->onClick.remove(closeToken_);
        buttonShare->onClick.remove(shareToken_);
        connected_ = false;
    }
    engine::Ref<CatDetailPopup> self(this);
    Anim->Close([self] {
        if (!self) return;
        // A copy: the callback may open the next page.
        std::function<void()> callback = std::move(self->CloseCallBack);
        self->gameObject()->destroy();
        // Another page may have opened during the closing motion, so Intc is cleared only if it
        // still names this one.
        if (Intc == self.get()) Intc.reset();
        if (callback) callback();
    });
}

void CatDetailPopup::onEnable() { AndroidBackBtn::Add(this); }

void CatDetailPopup::onDisable() {
    AndroidBackBtn::Remove(this);
    // Covers a page that is disabled without going through Close.
    if (Intc == this) Intc.reset();
}

void CatDetailPopup::dumpFields(nlohmann::json& out) const {
    out["catId"] = catId_;
    out["nameOfCat"] = nameOfCat;
    out["picture"] = imageCat && imageCat->sprite ? imageCat->sprite->path() : "";
    out["isClosedDialog"] = isClosedDialog;
    out["buttonsLive"] = connected_;
}
