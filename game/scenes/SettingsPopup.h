#pragma once
#include "engine/core/Component.h"
#include "game/dialog/IAndroidBackBtn.h"

class DialogOpenCloseController;
namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

/// The popup with the player's switches: music, sound effects, vibration and the landing
/// preview of a dragged piece, each
/// toggled on its own and stored at once. It grows in like a dialog; its close button or
/// the back key closes it. Without a sound device it says that nothing will be heard.
class SettingsPopup : public engine::Component, public IAndroidBackBtn {
public:
    static constexpr const char* OBJECT_NAME = "SettingsPopup";

    /// Builds the popup under `parent` (a canvas) and opens it.
    static SettingsPopup* open(engine::GameObject* parent);

    void ToggleMusic();
    void ToggleSoundEffects();
    void ToggleVibration();
    void ToggleLandingPreview();
    void Close() override;

    std::string typeName() const override { return "SettingsPopup"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void onEnable() override;
    void start() override;
    void onDisable() override;

private:
    void refresh();
    void click();

    friend struct SettingsPopupBuilder;
    DialogOpenCloseController* controller_ = nullptr;
    engine::Text* musicTxt_ = nullptr;
    engine::Text* effectsTxt_ = nullptr;
    engine::Text* vibrationTxt_ = nullptr;
    engine::Text* previewTxt_ = nullptr;
    bool closed_ = false;
};
