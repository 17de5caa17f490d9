#pragma once
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"

/// Opens and closes a popup through the animator on its object: "Dialog_open" one frame
/// end after Open, "Dialog_close" on Close. The clips report their ends through
/// FinishOpenAnim and FinishCloseAnim.
///
/// The opening and the closing each have their own callback, called at most once. A
/// Close asked for while the popup is still opening plays right after the opening; a
/// Close on a popup that was never opened ends it at once. A popup closes once.
class DialogOpenCloseController : public engine::Component {
public:
    static constexpr const char* OPEN_HASH = "Dialog_open";
    static constexpr const char* CLOSE_HASH = "Dialog_close";

    /// Defaults to the animator on the same object.
    engine::anim::Animator* Anim = nullptr;

    /// Gives the popup `root` its motion: a GroupAlpha, this controller and the popup
    /// animator scaling the child `window`, with the clips' ends wired. Added after the
    /// popup's parts, so the animator's first state hides them all.
    static DialogOpenCloseController* AddPopupMotion(engine::GameObject* root, const std::string& window = "Window");

    void Open(std::function<void()> callback);
    void Close(std::function<void()> callback);
    void FinishOpenAnim();
    void FinishCloseAnim();

    /// Opening or open (until the closing has ended).
    bool IsOpend() const { return state_ == State::Opening || state_ == State::Open || state_ == State::Closing; }
    /// Closing or closed.
    bool IsClosed() const { return state_ == State::Closing || state_ == State::Ended || closePending_; }

    std::string typeName() const override { return "DialogOpenCloseController"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;

private:
    enum class State { Idle, Opening, Open, Closing, Ended };
    engine::Task openAtEndOfFrame();
    void startClosing();

    State state_ = State::Idle;
    bool closePending_ = false;
    std::function<void()> openCallback_, closeCallback_;
};
