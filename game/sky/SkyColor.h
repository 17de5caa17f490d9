#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/sky/SkySetting.h"

namespace engine {
class Camera;
}
class Cloud;
class SkyStar;

/// Colours the sky: the background of its camera, the clouds and the stars. A change
/// into a sky runs that sky's colour steps one after another on the camera while the
/// clouds and stars move to the sky's look over the steps' whole length.
///
/// One chain of steps runs at a time. Each step's tween is bound to the camera it
/// colours: when that camera goes with its scene the step ends without completing and
/// the chain waits for the next camera, on which the step starts again.
class SkyColor : public engine::Component {
public:
    SkySettingTable SkySettings = SkySettings::BuiltIn();
    engine::Ref<engine::Camera> TargetCamera;
    std::vector<SkyStar*> Stars;
    std::vector<Cloud*> Clouds;
    SkyType CurrentSkyType = SkyType::Evening;
    engine::Color CurrentSkyColor = engine::Color::white();
    /// The colour step under way in a change; 0 when none is.
    int ChangeSkyCounter = 0;

    void Initarize(std::vector<SkyStar*> stars, std::vector<Cloud*> clouds, engine::Camera* targetCamera,
                   SkyType startSkyType);
    /// Clouds and camera take the sky's look at once (the colour of its last step); the
    /// stars stay as they are. Refused (false) for a sky without usable steps.
    bool SetDefaultColor(SkyType type);
    /// Starts the change into `type`; a change under way gives way to it. Refused (false)
    /// for a sky without usable steps, leaving the sky as it is.
    bool ChangeSky(SkyType type);
    /// Colours `camera` from now on; a step under way starts again on it from the colour
    /// shown. A missing camera is ignored.
    void ChangeCamera(engine::Camera* camera);
    bool IsChanging() const { return changing_; }

    /// Uses `table` when every sky of it can be used; else logs why and keeps the settings.
    bool UseSettings(const SkySettingTable& table);

    std::string typeName() const override { return "SkyColor"; }
    void dumpFields(nlohmann::json& out) const override;

private:
    const SkySetting* usable(SkyType type) const;
    void runStep();

    engine::tween::TweenHandle step_;
    bool changing_ = false;
};
