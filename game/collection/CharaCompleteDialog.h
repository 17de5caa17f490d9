#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class Dialog;
class DialogOpenCloseController;
namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

/// The congratulations for finding every cat, with a share button. Closing asks first,
/// through the game's dialog: "close" closes it for good, "keep" leaves it open. It is
/// not closed by the back key.
class CharaCompleteDialog : public engine::Component {
public:
    static constexpr const char* TEMPLATE_PATH = "UI/CharaCompleteDialog";

    engine::Text* MainTitleTxt = nullptr;
    engine::Button* ShareBtn = nullptr;
    engine::Button* CloseBtn = nullptr;
    DialogOpenCloseController* Anim = nullptr;

    /// The open dialog, if any (one on its way out counts as none).
    static engine::Ref<CharaCompleteDialog> Intc;

    /// Opens the dialog under `Parent`; nothing while one is open.
    static CharaCompleteDialog* Show(engine::GameObject* Parent);
    /// Asks whether to close the open dialog; nothing when none is open.
    static void Close();

    void Share();
    /// The close button: the confirmation, unless one is open already or the dialog is closing.
    void AskToClose();
    /// The confirmation's "close": the closing animation, then the dialog goes.
    void CloseNow();

    Dialog* Confirmation() const { return confirmation_.get(); }
    bool IsClosing() const { return closing_; }

    std::string typeName() const override { return "CharaCompleteDialog"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void onDisable() override;

private:
    void connectButtons();
    void disconnectButtons();

    engine::Ref<Dialog> confirmation_;
    engine::Event<>::Token shareToken_ = 0, closeToken_ = 0;
    bool connected_ = false;
    bool closing_ = false;
};
