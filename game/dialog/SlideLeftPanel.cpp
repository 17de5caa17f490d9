/*
 * Turns Open and Close into one-shot animator triggers, guarded by two flags that are not reset,
 * and runs the stored callback when the matching clip reports its end.
 */
#include "game/dialog/SlideLeftPanel.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/dialog/CallOnce.h"

void SlideLeftPanel::awake() {
    if (!Anim) Anim = gameObject()->getComponent<engine::anim::Animator>();
}

void SlideLeftPanel::Open(std::function<void()> opendCallBack) {
    if (closed_) return;
    openCallback_ = std::move(opendCallBack);
    if (opened_) return;
    opened_ = true;
    if (Anim) Anim->setTrigger(OPEN_HASH);
}

void SlideLeftPanel::Close(std::function<void()> closedCallBack) {
    // Stored before the closed_ check, so that a repeated Close can still replace the callback
    // while the slide-out runs.
    closeCallback_ = std::move(closedCallBack);
    if (closed_) return;
    closed_ = true;
    // An opening still under way is cut short: its callback is not called any more.
    openCallback_ = nullptr;
    if (Anim) Anim->setTrigger(CLOSE_HASH);
}

void SlideLeftPanel::AnimatorOpend() {
    if (!closed_) callOnce(openCallback_);
}

void SlideLeftPanel::AnimatorClosed() {
    if (closed_) callOnce(closeCallback_);
}

void SlideLeftPanel::dumpFields(nlohmann::json& out) const {
    out["IsOpend"] = opened_;
    out["IsClosed"] = closed_;
}
