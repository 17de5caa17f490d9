#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/collection/CatAttributes.h"
#include "game/dialog/IAndroidBackBtn.h"
#include "game/lang/LangResoucesLoader.h"

class DialogOpenCloseController;
namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

/// A found cat's page: its picture, name and description in the player's language, and
/// a share button. At most one is open; its close button or the back key closes it.
class CatDetailPopup : public engine::Component, public IAndroidBackBtn {
public:
    static constexpr const char* TEMPLATE_PATH = "UI/CatDetailPopup";

    DialogOpenCloseController* Anim = nullptr;
    engine::Button* buttonClose = nullptr;
    engine::Button* buttonShare = nullptr;
    engine::Text* textDescription = nullptr;
    engine::Text* textName = nullptr;
    engine::Image* imageCat = nullptr;
    /// The cats' pictures; entry id - 1 is cat id.
    std::vector<std::shared_ptr<engine::Sprite>> spriteCats;
    std::string nameOfCat;
    std::function<void()> CloseCallBack;
    bool isClosedDialog = false;

    /// The open page, if any (a page on its way out counts as none).
    static engine::Ref<CatDetailPopup> Intc;

    /// Opens the page of cat `caharaID` under `Parent`; nothing while one is open.
    static CatDetailPopup* CreateAndShow(int caharaID, engine::GameObject* Parent);
    /// The same; then `CloseCallBack` runs after the open page (new or already open) has closed.
    static CatDetailPopup* CreateAndShow(int caharaID, engine::GameObject* Parent, std::function<void()> CloseCallBack);

    /// The record of the cats' texts in the current language, shared for the run.
    static Mirubo::lang::LangResoucesLoader<CatAttributes>& catAttributes();
    /// Cat `id`'s name and description: the current language's, else the English
    /// record's, else empty texts; a miss is logged.
    static CatAttributes::Param AttributesOf(int id);

    void Fill(int id);
    void Share();
    void Close() override;

    int CatId() const { return catId_; }

    std::string typeName() const override { return "CatDetailPopup"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void connectButtons();

    int catId_ = 0;
    engine::Event<>::Token closeToken_ = 0, shareToken_ = 0;
    bool connected_ = false;
};
