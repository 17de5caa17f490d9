#pragma once
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

/// Slides a full-screen panel in and out through the animator on its object
/// ("SlideLeftPanel_open" / "SlideLeftPanel_close"); the clips report their ends
/// through AnimatorOpend and AnimatorClosed. Screens attach their buttons when the
/// panel has slid in and change scene when it has slid out.
///
/// Each direction keeps its own callback, called at most once; a second Close only
/// replaces the callback. Once closing, Open is ignored, so the screen waiting for the
/// end of the closing always gets it.
class SlideLeftPanel : public engine::Component {
public:
    static constexpr const char* OPEN_HASH = "SlideLeftPanel_open";
    static constexpr const char* CLOSE_HASH = "SlideLeftPanel_close";

    /// Defaults to the animator on the same object.
    engine::anim::Animator* Anim = nullptr;

    void Open(std::function<void()> opendCallBack);
    void Close(std::function<void()> closedCallBack);
    void AnimatorOpend();
    void AnimatorClosed();

    bool IsOpend() const { return opened_; }
    bool IsClosed() const { return closed_; }

    std::string typeName() const override { return "SlideLeftPanel"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;

private:
    bool opened_ = false, closed_ = false;
    std::function<void()> openCallback_, closeCallback_;
};
