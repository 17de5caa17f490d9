#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

class DialogOpenCloseController;

/// The game's message dialog: an optional title, body text and picture, and one or two
/// buttons, made from the template "Util/Dialog" and opened and closed with its
/// animation. A full-screen backdrop under it takes every tap, so nothing beneath an
/// open dialog can be pressed. The buttons work only between the end of the opening
/// and the close; a press runs its action, plays the click sound and closes the dialog,
/// which reports how it ended through OnEndDialogState and then goes away.
class Dialog : public engine::Component {
public:
    /// The picture's height in layout units; its width is the template's.
    enum class SpriteSize { S = 70, M = 100, L = 130 };
    enum class ClickState { LeftBtn = 0, RightBtn = 1, None = 2 };

    struct BtnSetting {
        std::string BtnTxt;
        std::function<void()> ClickAction;
    };
    struct ImageSetting {
        std::shared_ptr<engine::Sprite> Sprite;
        SpriteSize Size = SpriteSize::S;
    };
    /// An empty title or body hides its line; an absent button or picture hides it.
    struct Setting {
        std::string TitleTxt;
        std::string ContetsTxt;
        std::optional<BtnSetting> LeftBtn;
        std::optional<BtnSetting> RightBtn;
        std::optional<ImageSetting> Image;
    };

    static constexpr const char* TEMPLATE_PATH = "Util/Dialog";

    /// Where dialogs go when the caller names no parent: each screen sets its main canvas.
    static engine::Ref<engine::GameObject> DefaultParent;

    /// Builds a dialog under `parent` (DefaultParent when null), not shown yet. With
    /// neither, the dialog makes a canvas of its own in the active scene.
    static Dialog* Create(Setting setting, engine::GameObject* parent = nullptr);
    static Dialog* CreateAndShow(Setting setting, engine::GameObject* parent = nullptr);

    void Show();
    /// Closes with the animation; without a press the dialog reports None.
    void Close();

    /// Raised once, when the closing has ended, just before the dialog goes away.
    engine::Event<ClickState> OnEndDialogState;

    // Parts of the template.
    DialogOpenCloseController* Anim = nullptr;
    engine::Text* TitleTxt = nullptr;
    engine::Text* ContetnTxt = nullptr;
    engine::Image* ImageRender = nullptr;
    engine::Button* LeftBtn = nullptr;
    engine::Button* RightBtn = nullptr;
    engine::Text* LeftBtnTxt = nullptr;
    engine::Text* RightBtnTxt = nullptr;
    engine::GameObject* Window = nullptr;

    Setting MySetting;
    ClickState MyState = ClickState::None;

    Dialog();
    /// Applies `setting` to the template's parts and lays them out.
    void SetUp(Setting setting);
    /// Whether a press would be taken now.
    bool ButtonsLive() const { return live_; }

    std::string typeName() const override { return "Dialog"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void onDestroy() override;

private:
    void attachButtons();
    void detachButtons();
    void press(ClickState which);
    void finishClosing();
    void layOut();

    bool live_ = false;
    bool closing_ = false;
    bool ended_ = false;
    engine::Event<>::Token leftToken_ = 0, rightToken_ = 0;
    engine::Ref<engine::GameObject> ownCanvas_;
};
