/*
 * Steps a popup through idle, opening, open, closing and ended, and runs one callback when the
 * opening ends and one when the closing ends. Open and Close set animator triggers, and the
 * animation reports back through FinishOpenAnim and FinishCloseAnim, which move the state on. A
 * close asked for during the opening is kept until the opening is over. There is no way back from
 * ended, so a popup opens once.
 */
#include "game/dialog/DialogOpenCloseController.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/dialog/CallOnce.h"
#include "game/dialog/GroupAlpha.h"
#include "game/dialog/PopupMotion.h"

DialogOpenCloseController* DialogOpenCloseController::AddPopupMotion(engine::GameObject* root,
                                                                   const std::string& window) {
    root->addComponent<GroupAlpha>();
    auto* controller = root->addComponent<DialogOpenCloseController>();
    auto* animator = root->addComponent<engine::anim::Animator>(PopupMotion::popup(window));
    controller->Anim = animator;
    // These names are the link to the motion's events; without them the state would stay at
    // opening or closing.
    animator->setOperation("FinishOpenAnim", *controller, [controller] { controller->FinishOpenAnim(); });
    animator->setOperation("FinishCloseAnim", *controller, [controller] { controller->FinishCloseAnim(); });
    return controller;
}

void DialogOpenCloseController::awake() {
    if (!Anim) Anim = gameObject()->getComponent<engine::anim::Animator>();
}

void DialogOpenCloseController::Open(std::function<void()> callback) {
    if (state_ != State::Idle && state_ != State::Opening) return;
    // A second call during the opening replaces the callback but doesn't start the animation
    // again.
    openCallback_ = std::move(callback);
    if (state_ == State::Opening) return;
    state_ = State::Opening;
    // The trigger waits for the end of the frame, so the popup is laid out before it moves.
    startTask(openAtEndOfFrame());
}

engine::Task DialogOpenCloseController::openAtEndOfFrame() {
    co_await engine::endOfFrame();
    if (Anim) Anim->setTrigger(OPEN_HASH);
}

void DialogOpenCloseController::Close(std::function<void()> callback) {
    switch (state_) {
        case State::Idle:
            // Never opened: nothing will play, so it ends now.
            state_ = State::Ended;
            if (callback) callback();
            return;
        case State::Opening:
            closeCallback_ = std::move(callback);
            // The opening plays to its end first; FinishOpenAnim then sees this flag and starts
            // the closing.
            closePending_ = true;
            return;
        case State::Open:
            closeCallback_ = std::move(callback);
            startClosing();
            return;
        case State::Closing:
            // The closing already runs, so the latest callback replaces the earlier one, which is
            // then not called.
            closeCallback_ = std::move(callback);
            return;
        case State::Ended:
            return;
    }
}

void DialogOpenCloseController::startClosing() {
    state_ = State::Closing;
    closePending_ = false;
    if (Anim) Anim->setTrigger(CLOSE_HASH);
}

void DialogOpenCloseController::FinishOpenAnim() {
    if (state_ != State::Opening) return;
    state_ = State::Open;
    callOnce(openCallback_);
    // The opening callback may itself have called Close, which moves the state to Closing; testing
    // the state again avoids a second close trigger.
    if (closePending_ && state_ == State::Open) startClosing();
}

void DialogOpenCloseController::FinishCloseAnim() {
    // Ignores an event that doesn't belong to a running closing, so the callback can't run early
    // or twice.
    if (state_ != State::Closing) return;
    state_ = State::Ended;
    callOnce(closeCallback_);
}

void DialogOpenCloseController::dumpFields(nlohmann::json& out) const {
    static constexpr const char* names[] = {"closed", "opening", "open", "closing", "ended"};
    out["state"] = names[static_cast<int>(state_)];
    out["IsOpend"] = IsOpend();
    out["IsClosed"] = IsClosed();
}
