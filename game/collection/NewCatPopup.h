#pragma once
#include <deque>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/dialog/IAndroidBackBtn.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
namespace anim {
class Animator;
}
}  // namespace engine

/// Announces the cats found during a game, one after another: each announcement opens
/// with the cat popping up and a cheer, waits for its close button (or the back key,
/// once the opening is over), closes, and runs its own callback; the next one in the
/// queue opens on the next frame. The popup stays from the first announcement to the
/// end of the last one.
class NewCatPopup : public engine::Component, public IAndroidBackBtn {
public:
    static constexpr const char* TEMPLATE_PATH = "GameScean/NewCatPopup";
    static constexpr const char* OPEN_TRIGGER = "NewCat_Open";
    static constexpr const char* CLOSE_TRIGGER = "NewCat_Close";
    /// The operations the animator's clips call.
    static constexpr const char* POP_EVENT = "NewCatPop";
    static constexpr const char* CHEER_EVENT = "NewCatCheer";
    static constexpr const char* OPENED_EVENT = "FinishOpenAnime";
    static constexpr const char* CLOSED_EVENT = "FinishCloseAnime";

    struct Content {
        engine::Ref<engine::GameObject> Parent;
        int CharaID = 0;
        std::function<void()> CloseCallBack;
    };

    engine::anim::Animator* Anim = nullptr;
    engine::Button* buttonClose = nullptr;
    engine::Image* imageCat = nullptr;
    engine::Text* textTitle = nullptr;
    /// The cat's name under its picture.
    engine::Text* textName = nullptr;
    std::deque<Content> Queues;
    std::function<void()> CurrentCloseCallBack;
    bool IsFinishOpenAnime = false;
    bool IsActivePopup = false;

    /// The popup, from its first announcement to the end of its last (one going away counts as none).
    static engine::Ref<NewCatPopup> Intc;

    /// Queues the announcement of cat `CharaID` under `Parent`, making the popup if there is none.
    static void CreateAndShow(engine::GameObject* Parent, std::function<void()> CloseCallBack, int CharaID);

    void Close() override;
    void OnPop();
    void OnCheer();
    void OnFinishOpen();
    void OnFinishClose();

    int CurrentCharaID() const { return currentId_; }

    std::string typeName() const override { return "NewCatPopup"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void showNext();

    int currentId_ = 0;
    bool closing_ = false;
    bool connected_ = false;
    engine::Event<>::Token closeToken_ = 0;
};
