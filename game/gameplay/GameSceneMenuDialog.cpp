/*
 * Runs the menu popup from its opening to the reported choice. Show opens it, and the buttons are
 * connected only once the opening animation has ended. A state button stores its State and calls
 * Close, which disconnects the buttons, starts the closing animation and hands the choice to
 * Result without waiting for that animation. A native ad is placed in the menu as soon as one is
 * loaded, and onDestroy drops the listener that waits for it.
 */
#include "game/gameplay/GameSceneMenuDialog.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"
#include "game/dialog/AndroidBackBtn.h"
#include "game/dialog/DialogOpenCloseController.h"
#include "game/gameplay/PopupParent.h"
#include "game/lang/GameStrings.h"
#include "game/mediation/MiruboMediation.h"

namespace Assets::Scripts::GameSean {

engine::Ref<GameSceneMenuDialog> GameSceneMenuDialog::Intc;

void GameSceneMenuDialog::Show(engine::GameObject* parent, std::function<void(State)> result) {
    GameSceneMenuDialog* m = openSinglePopup<GameSceneMenuDialog>(TEMPLATE_PATH, parent, result);
    if (!m) return;
    m->fillTexts();
    // The animation may end after the menu is closed or gone, so the callback holds a Ref and
    // checks both before it connects the buttons.
    engine::Ref<GameSceneMenuDialog> self(m);
    m->Anim->Open([self] {
        if (!self || self->IsClosedDialog) return;
        self->context().resources().unloadUnused();
        self->connect();
    });
}

void GameSceneMenuDialog::CloseDialog() {
    if (Intc) Intc->Close();
}

void GameSceneMenuDialog::start() {
    NativeAdsParent->setActive(false);
    auto* ads = MiruboMediation::instance(context()).nativeAds2();
    if (!ads) return;
    ads->LoadAd();
    // An ad that is already loaded is shown at once. Otherwise the token is kept, because the
    // listener captures this and has to be removed in onDestroy.
    if (ads->IsLoaded()) showNativeAd();
    else adToken_ = ads->OnNativeAdLoaded.add([this] { showNativeAd(); });
}

void GameSceneMenuDialog::showNativeAd() {
    auto* ads = MiruboMediation::instance(context()).nativeAds2();
    if (!ads) return;
    NativeAdsParent->setActive(true);
    ads->LoadObj(NativeAdsParent);
}

void GameSceneMenuDialog::onEnable() {
    fillTexts();
    AndroidBackBtn::Add(this);
}

void GameSceneMenuDialog::fillTexts() {
    // The template sets the labels after the component joins the object.
    if (GoHomeTxt) GoHomeTxt->text = GameStrings::GAME_SCENE_MENU_DIALOG::GO_HOME().load();
    if (ReplayTxt) ReplayTxt->text = GameStrings::GAME_SCENE_MENU_DIALOG::REPLAY().load();
    if (SoundsTxt) showSoundLabel();
}

void GameSceneMenuDialog::onDisable() {
    AndroidBackBtn::Remove(this);
    // Cleared only when it still points here, so an old menu being disabled cannot drop the
    // reference to a newer one.
    if (Intc.get() == this) Intc = nullptr;
}

void GameSceneMenuDialog::onDestroy() {
    disconnect();
    if (adToken_) {
        // The advertisement may come after the menu is gone.
        if (auto* mediation = MiruboMediation::find(context()))
            if (auto* ads = mediation->nativeAds2()) ads->OnNativeAdLoaded.remove(adToken_);
        adToken_ = 0;
    }
    if (Intc.get() == this) Intc = nullptr;
    Result = nullptr;
}

void GameSceneMenuDialog::connect() {
    // Tokens present mean the buttons are connected already; a second pass would make each click
    // run its handler twice.
    if (!tokens_.empty()) return;
    for (int i = 0; i < 3; ++i) {
        // The index is also the State value, so StateBtns must keep the order Close, GoHome,
        // Replay.
        const State s = static_cast<State>(i);
        tokens_.emplace_back(StateBtns[static_cast<std::size_t>(i)], StateBtns[static_cast<std::size_t>(i)]->onClick.add([this, s] {
            MyState = s;
            Close();
        }));
    }
    tokens_.emplace_back(SoundsBtn, SoundsBtn->onClick.add([this] { ToggleSound(); }));
    if (SettingsBtn)
        tokens_.emplace_back(SettingsBtn, SettingsBtn->onClick.add([this] {
            IGameSound::get(context()).PlaySE(GameSoundsNames::SE::CLICK_BTN());
            if (OpenSettings) OpenSettings();
        }));
}

void GameSceneMenuDialog::disconnect() {
    for (auto& [button, token] : tokens_) button->onClick.remove(token);
    tokens_.clear();
}

void GameSceneMenuDialog::Close() {
    // The first call wins: a back key or click during the closing animation returns here, and the
    // result is not reported again.
    if (IsClosedDialog) return;
    IsClosedDialog = true;
    disconnect();
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::CLICK_BTN());
    engine::Ref<engine::GameObject> object(gameObject());
    // A copy: the result may leave the scene and take this menu with it.
    std::function<void(State)> result = Result;
    // The result and the choice are copied before the animation starts, and no member is read
    // after that, so the menu may be destroyed before the result is called.
    const State chosen = MyState;
    Anim->Close([object] {
        if (object) object->destroy();
    });
    if (result) result(chosen);
}

void GameSceneMenuDialog::ToggleSound() {
    IGameSound& sound = IGameSound::get(context());
    // The music alone decides the new value for both. With music off and effects on, a press turns
    // both on.
    const bool on = !sound.IsEnableBGM();
    sound.BGMActve(on);
    sound.SEActive(on);
    showSoundLabel();
}

void GameSceneMenuDialog::update() {
    if (SoundsTxt && IGameSound::get(context()).IsEnableBGM() != shownMusicOn_) showSoundLabel();
}

void GameSceneMenuDialog::showSoundLabel() {
    using M = GameStrings::GAME_SCENE_MENU_DIALOG;
    shownMusicOn_ = IGameSound::get(context()).IsEnableBGM();
    // The label names what a press will do, not the present state: it reads SOUND_OFF while the
    // music is on.
    SoundsTxt->text = shownMusicOn_ ? M::SOUND_OFF().load() : M::SOUND_ON().load();
}

void GameSceneMenuDialog::dumpFields(nlohmann::json& out) const {
    // Indexed by the State value, so the names must follow the order of the enum.
    static constexpr const char* states[] = {"Close", "GoHome", "Replay"};
    out["MyState"] = states[static_cast<int>(MyState)];
    out["IsClosedDialog"] = IsClosedDialog;
    out["buttonsLive"] = ButtonsLive();
    out["nativeAdShown"] = NativeAdsParent && NativeAdsParent->activeSelf();
}

}  // namespace Assets::Scripts::GameSean
