#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "game/dialog/IAndroidBackBtn.h"

class SlideLeftPanel;
namespace engine {
class Button;
}

/// The panel of a screen whose content comes later: it slides in, and its close button
/// (or the back key, while the panel is active) slides it out and then runs `onClosed`.
class ComingPanel : public engine::Component, public IAndroidBackBtn {
public:
    ComingPanel(SlideLeftPanel* slide, engine::Button* closeButton, std::function<void()> onClosed)
        : slide_(slide), closeButton_(closeButton), onClosed_(std::move(onClosed)) {}

    void Close() override;

    std::string typeName() const override { return "ComingPanel"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void onEnable() override;
    void start() override;
    void onDisable() override;

private:
    SlideLeftPanel* slide_;
    engine::Button* closeButton_;
    std::function<void()> onClosed_;
    bool closed_ = false;
};
