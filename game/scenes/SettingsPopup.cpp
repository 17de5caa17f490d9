/*
 * Builds the settings window with its four switches and keeps what they show in step with the
 * stored settings. The builder lays out the objects and hands the popup pointers to the state
 * labels; a press then runs a Toggle method, which flips the setting where it is kept and calls
 * refresh() to read the four back. The popup holds no copy of the settings itself. Closing sets
 * closed_, which makes later presses do nothing while the closing motion plays, and the root is
 * destroyed when that motion reports back.
 */
#include "game/scenes/SettingsPopup.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"
#include "game/dialog/AndroidBackBtn.h"
#include "game/dialog/DialogOpenCloseController.h"
#include "game/gameplay/LandingPreview.h"
#include "game/haptics/VibrationController.h"
#include "game/lang/GameStrings.h"
#include "game/lang/langFontSettngLoader.h"
#include "game/scenes/UiBuilder.h"

namespace {
constexpr engine::Color BACKDROP{0.16f, 0.10f, 0.06f, 0.45f};
constexpr float ROW_TOP = 100, ROW_STEP = 60;
}  // namespace

struct SettingsPopupBuilder {
    /// One switch: its name on the left, a button with its state on the right.
    static engine::Text* row(engine::GameObject* window, const char* name, int textId, int index,
                             std::function<void()> toggle) {
        // Rows run down from the top: index 0 sits at y = 100 and index 3 at 100 - 60 * 3 = -80. A
        // fifth row would land at -140, on top of the sound note at -160.
        const float y = ROW_TOP - ROW_STEP * static_cast<float>(index);
        UiBuilder::localLabel(window, std::string(name) + "Label", textId, 20, UiBuilder::TEXT_ON_LIGHT, {-60, y},
                              {150, 44});
        // The space is a placeholder; refresh() writes On or Off over it before build() returns.
        auto* b = UiBuilder::button(window, std::string(name) + "Button", "UI/Button/Accent", " ", {85, y}, {110, 48});
        b->onClick.add(std::move(toggle));
        // refresh() finds the button's picture through this label's parent, so the label has to
        // stay a direct child of the object that holds the Image.
        engine::Text* state = b->gameObject()->getComponentInChildren<engine::Text>();
        state->gameObject()->addComponent<Mirubo::lang::langFontSettngLoader>();  // On and Off in the language's font
        return state;
    }

    static SettingsPopup* build(engine::GameObject* parent) {
        auto* root = UiBuilder::panel(parent, SettingsPopup::OBJECT_NAME);
        auto* backdrop = engine::GameObject::create("Backdrop", root);
        engine::RectLayout::of(backdrop).stretch();
        backdrop->addComponent<engine::Image>()->color = BACKDROP;

        auto* window = engine::GameObject::create("Window", root);
        engine::RectLayout::of(window).anchor({0.5f, 0.5f}, {320, 440});
        UiBuilder::image(window, "Frame", "UI/PanelFrame", {0, 0}, {320, 440});
        UiBuilder::localLabel(window, "Title", GameStrings::SETTINGS::TITLE().meta.Id, 26, UiBuilder::TEXT_ON_LIGHT,
                              {0, 170}, {240, 44}, true);
        auto* close = UiBuilder::button(window, "CloseButton", "UI/CloseButton", "", {130, 190}, {44, 44});

        // Added before the rows because their handlers capture this pointer.
        auto* popup = root->addComponent<SettingsPopup>();
        popup->musicTxt_ = row(window, "Music", GameStrings::SETTINGS::MUSIC().meta.Id, 0, [popup] { popup->ToggleMusic(); });
        popup->effectsTxt_ = row(window, "SoundEffects", GameStrings::SETTINGS::SOUND_EFFECTS().meta.Id, 1,
                                 [popup] { popup->ToggleSoundEffects(); });
        popup->vibrationTxt_ = row(window, "Vibration", GameStrings::SETTINGS::VIBRATION().meta.Id, 2,
                                   [popup] { popup->ToggleVibration(); });
        popup->previewTxt_ = row(window, "LandingPreview", GameStrings::SETTINGS::LANDING_PREVIEW().meta.Id, 3,
                                 [popup] { popup->ToggleLandingPreview(); });
        close->onClick.add([popup] { popup->Close(); });
        // The note appears both when no audio service exists and when it is silent; the switches
        // are built the same either way.
        auto* audio = root->context().service<engine::AudioSystem>();
        if (!audio || audio->silent())
            UiBuilder::localLabel(window, "NoSoundDevice", GameStrings::SETTINGS::NO_SOUND_DEVICE().meta.Id, 15,
                                  UiBuilder::TEXT_ON_LIGHT, {0, -160}, {280, 56});

        // start() uses controller_ without a null check, so it has to be set here, before start()
        // runs.
        auto* controller = DialogOpenCloseController::AddPopupMotion(root);
        popup->controller_ = controller;
        // Comes after the four rows, since refresh() writes through their labels unchecked.
        popup->refresh();
        return popup;
    }
};

SettingsPopup* SettingsPopup::open(engine::GameObject* parent) { return SettingsPopupBuilder::build(parent); }

// Registered just while enabled, so the back key does not reach a popup that is disabled or gone.
void SettingsPopup::onEnable() { AndroidBackBtn::Add(this); }
void SettingsPopup::onDisable() { AndroidBackBtn::Remove(this); }
void SettingsPopup::start() { controller_->Open(nullptr); }

void SettingsPopup::click() { IGameSound::get(context()).PlaySE(GameSoundsNames::SE::CLICK_BTN()); }

void SettingsPopup::ToggleMusic() {
    if (closed_) return;
    click();
    IGameSound& sound = IGameSound::get(context());
    sound.BGMActve(!sound.IsEnableBGM());
    refresh();
}

void SettingsPopup::ToggleSoundEffects() {
    if (closed_) return;
    IGameSound& sound = IGameSound::get(context());
    sound.SEActive(!sound.IsEnableSE());
    click();  // heard when the effects come on, not as they go off
    refresh();
}

void SettingsPopup::ToggleVibration() {
    if (closed_) return;
    click();
    VibrationController::SetEnable(!VibrationController::IsEnable());
    refresh();
}

void SettingsPopup::ToggleLandingPreview() {
    if (closed_) return;
    click();
    using Assets::Scripts::GameSean::LandingPreview;
    LandingPreview::SetEnable(context(), !LandingPreview::IsEnable(context()));
    refresh();
}

void SettingsPopup::refresh() {
    IGameSound& sound = IGameSound::get(context());
    auto& res = context().resources();
    // On shows the accent button, off the quieter one, so the state reads at a glance.
    auto show = [&](engine::Text* label, bool on) {
        label->text = on ? GameStrings::SETTINGS::ON().load() : GameStrings::SETTINGS::OFF().load();
        if (auto* img = label->gameObject()->parent()->getComponent<engine::Image>())
            img->sprite = res.load<engine::Sprite>(on ? "UI/Button/Accent" : "UI/Button/Secondary");
    };
    show(musicTxt_, sound.IsEnableBGM());
    show(effectsTxt_, sound.IsEnableSE());
    show(vibrationTxt_, VibrationController::IsEnable());
    show(previewTxt_, Assets::Scripts::GameSean::LandingPreview::IsEnable(context()));
}

void SettingsPopup::Close() {
    if (closed_) return;
    // Set before the motion starts, so a second tap or the back key returns above and cannot ask
    // for a second destroy.
    closed_ = true;
    click();
    engine::GameObject* root = gameObject();
    // The callback holds the root rather than the popup, since destroying the root takes the popup
    // component with it.
    controller_->Close([root] { root->context().destroy(root); });
}

void SettingsPopup::dumpFields(nlohmann::json& out) const {
    // These are the words on the buttons, in the player's language, not true or false; a label not
    // yet built gives an empty string.
    out["music"] = musicTxt_ ? musicTxt_->text : "";
    out["soundEffects"] = effectsTxt_ ? effectsTxt_->text : "";
    out["vibration"] = vibrationTxt_ ? vibrationTxt_->text : "";
    out["landingPreview"] = previewTxt_ ? previewTxt_->text : "";
    out["closed"] = closed_;
}
