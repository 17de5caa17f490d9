#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/dialog/IAndroidBackBtn.h"

class DialogOpenCloseController;
namespace engine {
class Button;
class GameObject;
class PrefabRegistry;
class Text;
}  // namespace engine

/// The credits: who planned and programmed the game, who drew it and who animated it,
/// in a popup made from "UI/CreatorPopUp" that grows in like a dialog. At most one is
/// open; its close button or the back key closes it, and when the closing has ended
/// the close action runs once and the popup goes.
class CreatorPopUp : public engine::Component, public IAndroidBackBtn {
public:
    static constexpr const char* TEMPLATE_PATH = "UI/CreatorPopUp";
    static void registerTemplate(engine::PrefabRegistry& prefabs);

    /// Opens the popup under `Parent`; ignored (null) while one is open.
    static CreatorPopUp* CreateAndShow(engine::GameObject* Parent);
    static CreatorPopUp* CreateAndShow(engine::GameObject* Parent, std::function<void()> CloseCallBack);
    /// The open popup, or null.
    static CreatorPopUp* Intc() { return intc_.get(); }

    /// The action run once after the popup has closed.
    void SetUp(std::function<void()> closeCallBack) { CloseCallBack = std::move(closeCallBack); }
    void Close() override;

    // Parts of the template.
    DialogOpenCloseController* Anim = nullptr;
    engine::Button* CloseBtn = nullptr;
    engine::Text* MiruboTxt = nullptr;
    engine::Text* TavorinTxt = nullptr;
    engine::Text* QuilAnimationTxt = nullptr;

    std::function<void()> CloseCallBack;
    bool IsClosedDialog = false;

    std::string typeName() const override { return "CreatorPopUp"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void onEnable() override;
    void start() override;
    void onDisable() override;

private:
    friend struct CreatorPopUpTemplate;
    /// Fills the labels; the template calls it once its parts are in.
    void fillLabels();
    void finishClosing();

    static inline engine::Ref<CreatorPopUp> intc_;
};
