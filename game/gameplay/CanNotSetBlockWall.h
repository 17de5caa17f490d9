#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Text;
namespace anim {
class Animator;
}
}  // namespace engine

namespace Assets::Scripts::GameSean {

/// The no-room banner that drops over the board when nothing fits. Its animation
/// (trigger OPEN_TRIGGER) calls FinishOpenAnim once it has dropped and FinishCloseAnim
/// once it has gone again. Handlers added for one showing are dropped when the banner
/// is deactivated, so they never fire for a later one.
class CanNotSetBlockWall : public engine::Component {
public:
    static constexpr const char* OPEN_TRIGGER = "CanNotSetBlockWall_open";

    engine::Event<> OnOpend;
    engine::Event<> OnClosed;
    engine::anim::Animator* Anim = nullptr;
    engine::Text* Txt = nullptr;
    bool IsOpend = false;

    CanNotSetBlockWall();
    void Show();
    void FinishOpenAnim();
    void FinishCloseAnim();

    std::string typeName() const override { return "CanNotSetBlockWall"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void onDisable() override;

private:
    void resetEvents();
};

}  // namespace Assets::Scripts::GameSean
