#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "game/animation/NewIconCreator.h"
#include "game/dialog/IAndroidBackBtn.h"

class CatButton;
class SlideLeftPanel;
namespace engine {
class Button;
class Canvas;
}  // namespace engine

/// The collection screen: a button per cat, the found ones with their picture and a
/// "new" badge until their page has been read. Tapping a found cat opens its page; the
/// top button or the back key slides the screen out and then runs `onClosed`.
class CatsScene : public engine::Component, public IAndroidBackBtn {
public:
    engine::Canvas* mainCanvas = nullptr;
    SlideLeftPanel* Anim = nullptr;
    engine::Button* buttonTop = nullptr;
    /// Position i is cat i + 1.
    std::vector<CatButton*> catButtons;
    NewIconCreator newIconCreater;
    bool IsClosedDialog = false;
    /// What leaving does once the panel has slid out (the title).
    std::function<void()> onClosed;

    /// A tap on the button at position `index`.
    void OnCatButton(int index);
    void Close() override;

    std::string typeName() const override { return "CatsScene"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    void updateNewIcon(int index);
    void connectButtons();

    bool connected_ = false;
};
