#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class DialogOpenCloseController;

namespace Assets::Scripts::GameSean {

class ItemCounter;

/// The game-over dialog: the exchange item (held, or a video that earns some) or the end
/// of the game. At most one exists. The item buttons ask for the item and leave the
/// dialog open; the end button reports Close and takes the dialog away.
class CanNotSetBlockDialog : public engine::Component {
public:
    enum class State { UseItem = 0, Close = 1 };
    static constexpr const char* TEMPLATE_PATH = "GameScean/CanNotSetBlockDialog";
    /// The items a rewarded video gives.
    static constexpr int VIDEO_ITEMS = 2;

    static engine::Ref<CanNotSetBlockDialog> Intc;

    engine::Text* MainTitleTxt = nullptr;
    engine::Button* UseItemBtn = nullptr;
    engine::Button* UseItemBtn2 = nullptr;
    engine::Text* UseItemBtnTxt = nullptr;
    ItemCounter* Counter = nullptr;
    engine::Button* CloseBtn = nullptr;
    engine::Text* CloseText = nullptr;
    DialogOpenCloseController* Anim = nullptr;
    std::function<void(State)> Result;

    /// Opens the dialog under `parent`; when one is open already only its Result changes.
    static void Show(engine::GameObject* parent, std::function<void(State)> result);
    /// Closes the open dialog with its animation; it stops taking presses at once and no
    /// longer counts as open.
    static void DestroyDialog();
    /// A dialog is open and not on its way out.
    static bool IsActive();

    /// Fills the texts and the badge for `items` held.
    void SetUp(int items);
    bool ButtonsLive() const { return !tokens_.empty(); }

    std::string typeName() const override { return "CanNotSetBlockDialog"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void onDestroy() override;

private:
    void connect();
    void disconnect();
    std::vector<std::pair<engine::Button*, engine::Event<>::Token>> tokens_;
    bool closing_ = false;
};

}  // namespace Assets::Scripts::GameSean
