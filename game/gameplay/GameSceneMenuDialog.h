#pragma once
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/dialog/IAndroidBackBtn.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class DialogOpenCloseController;

namespace Assets::Scripts::GameSean {

/// The in-game menu: close, go home (the game is kept for next time), play again, and
/// the sound switch. At most one exists; the back key closes it like its close button.
/// The choice is reported once, when the closing begins.
class GameSceneMenuDialog : public engine::Component, public IAndroidBackBtn {
public:
    enum class State { Close = 0, GoHome = 1, Replay = 2 };
    static constexpr const char* TEMPLATE_PATH = "UI/GameSceneMenuDialog";

    static engine::Ref<GameSceneMenuDialog> Intc;

    std::array<engine::Button*, 3> StateBtns{};
    engine::Text* GoHomeTxt = nullptr;
    engine::Text* ReplayTxt = nullptr;
    engine::Button* SoundsBtn = nullptr;
    engine::Text* SoundsTxt = nullptr;
    /// Opens the popup with the separate music, effects and vibration switches.
    engine::Button* SettingsBtn = nullptr;
    /// Set by the template: builds that popup over the menu.
    std::function<void()> OpenSettings;
    engine::GameObject* NativeAdsParent = nullptr;
    DialogOpenCloseController* Anim = nullptr;
    std::function<void(State)> Result;
    State MyState = State::Close;
    bool IsClosedDialog = false;

    /// Opens the menu under `parent`; when one is open already only its Result changes.
    static void Show(engine::GameObject* parent, std::function<void(State)> result);
    /// Closes the open menu as its close button does.
    static void CloseDialog();

    void Close() override;
    /// Flips music and effects together; the label follows.
    void ToggleSound();
    bool ButtonsLive() const { return !tokens_.empty(); }

    std::string typeName() const override { return "GameSceneMenuDialog"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void start() override;
    void onEnable() override;
    /// The sound label follows a switch changed in the settings popup.
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void connect();
    void disconnect();
    void showSoundLabel();
    void fillTexts();
    void showNativeAd();
    std::vector<std::pair<engine::Button*, engine::Event<>::Token>> tokens_;
    engine::Event<>::Token adToken_ = 0;
    bool shownMusicOn_ = false;
};

}  // namespace Assets::Scripts::GameSean
