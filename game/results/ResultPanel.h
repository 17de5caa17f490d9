#pragma once
#include "engine/core/Component.h"
#include "game/dialog/IAndroidBackBtn.h"
#include "game/scenes/GameDefine.h"

class SlideLeftPanel;

/// What the four result screens share: the panel slides in when the screen starts and
/// its buttons are connected once it is in; the back key closes it while it is active;
/// the first close wins, slides the panel out with the click and then loads the next
/// scene, at most once, however the closes and callbacks fall.
class ResultPanel : public engine::Component, public IAndroidBackBtn {
public:
    SlideLeftPanel* Anim = nullptr;
    /// Set by the first close, cleared whenever the screen becomes active.
    bool IsClosedDialog = false;

    /// The close (or next) button: does nothing once closing.
    void Close() override;

    /// Scene loads this screen asked for (0 or 1).
    int sceneLoads() const { return loads_; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void onEnable() override;
    void onDisable() override;

    /// Slides the panel in; connectButtons() follows when it is in.
    void slideIn();
    virtual void connectButtons() = 0;
    /// Called as the close starts, before the slide-out.
    virtual void closing() {}
    /// The panel is out: go on (load the next scene).
    virtual void slidOut() = 0;
    /// Loads `scene`, unless this screen loaded one already.
    void loadScene(GameDefine::SceneIndex scene);

private:
    int loads_ = 0;
};
