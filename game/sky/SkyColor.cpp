/*
 * Drives the sky's colours from the settings table. ChangeSky sends the clouds and stars off on
 * one long fade and lets runStep chain the camera's colour steps, each completion starting the
 * next. CurrentSkyType and ChangeSkyCounter say which step is due, and changing_ stays set while
 * the chain waits for a camera, which is how ChangeCamera knows to resume it.
 */
#include "game/sky/SkyColor.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/sky/Cloud.h"
#include "game/sky/SkyStar.h"

using engine::Color;

void SkyColor::Initarize(std::vector<SkyStar*> stars, std::vector<Cloud*> clouds, engine::Camera* targetCamera,
                         SkyType startSkyType) {
    Stars = std::move(stars);
    Clouds = std::move(clouds);
    TargetCamera = targetCamera;
    CurrentSkyType = startSkyType;
}

bool SkyColor::UseSettings(const SkySettingTable& table) {
    // The whole table is checked before anything is assigned, so one bad sky leaves the old
    // settings complete.
    for (int i = 0; i < SKY_TYPE_COUNT; ++i)
        if (const std::string why = SkySettings::Check(table[static_cast<std::size_t>(i)]); !why.empty()) {
            engine::Log::error(std::string("sky settings refused: ") + skyTypeName(static_cast<SkyType>(i)) + " " + why);
            return false;
        }
    SkySettings = table;
    return true;
}

const SkySetting* SkyColor::usable(SkyType type) const {
    const int i = static_cast<int>(type);
    // The range test comes before the indexing, as a cast can give a SkyType outside the table.
    if (i < 0 || i >= SKY_TYPE_COUNT) return nullptr;
    const SkySetting& s = SkySettings[static_cast<std::size_t>(i)];
    if (const std::string why = SkySettings::Check(s); !why.empty()) {
        engine::Log::error(std::string("the sky ") + skyTypeName(type) + " cannot be shown: " + why);
        return nullptr;
    }
    return &s;
}

bool SkyColor::SetDefaultColor(SkyType type) {
    const SkySetting* s = usable(type);
    if (!s) return false;
    // The running step is stopped first, or it would go on writing the camera's background over
    // the colour set here.
    step_.kill();
    changing_ = false;
    ChangeSkyCounter = 0;
    for (Cloud* c : Clouds) c->SetColor(s->CloudColor);
    CurrentSkyColor = s->SkyColor.back().SkyColor;
    if (auto* cam = TargetCamera.get()) cam->backgroundColor = CurrentSkyColor;
    return true;
}

bool SkyColor::ChangeSky(SkyType type) {
    const SkySetting* s = usable(type);
    if (!s) return false;
    step_.kill();
    CurrentSkyType = type;
    ChangeSkyCounter = 0;
    changing_ = true;
    // Clouds and stars get the sum of the step durations so that they finish with the camera. The
    // built-in Night has steps of 5 and 7, so their fade lasts 12.
    float total = 0;
    for (const ColorSetting& step : s->SkyColor) total += step.Duration;
    for (Cloud* c : Clouds) c->ChangeColor(s->CloudColor, total);
    for (SkyStar* star : Stars) star->Fade(s->StarAlpha, total);
    runStep();
    return true;
}

void SkyColor::ChangeCamera(engine::Camera* camera) {
    if (!camera) return;
    // The step is stopped on the old camera before the new one takes over. ChangeSkyCounter is
    // kept, so runStep repeats the same step, with its full duration, from CurrentSkyColor.
    step_.kill();
    TargetCamera = camera;
    camera->backgroundColor = CurrentSkyColor;
    if (changing_) runStep();
}

void SkyColor::runStep() {
    engine::Camera* cam = TargetCamera.get();
    if (!cam) return;  // waits for the next scene's camera
    const ColorSetting& step = SkySettings[static_cast<std::size_t>(CurrentSkyType)].SkyColor
                                   [static_cast<std::size_t>(ChangeSkyCounter)];
    step_ = engine::tween::to<Color>([cam] { return cam->backgroundColor; },
                                     [cam](Color c) { cam->backgroundColor = c; }, step.SkyColor, step.Duration)
                .setEase(engine::tween::Ease::Linear)
                .link(*cam)
                .link(*this)
                .setTarget(cam)
                .onUpdate([this, cam] { CurrentSkyColor = cam->backgroundColor; })
                .onComplete([this] {
                    const auto& steps = SkySettings[static_cast<std::size_t>(CurrentSkyType)].SkyColor;
                    // With two steps the counter goes from 0 to 1 and runs the second, then
                    // reaches 2 and ends the change.
                    if (++ChangeSkyCounter < static_cast<int>(steps.size())) {
                        runStep();
                        return;
                    }
                    ChangeSkyCounter = 0;
                    changing_ = false;
                });
}

void SkyColor::dumpFields(nlohmann::json& out) const {
    out["CurrentSkyType"] = skyTypeName(CurrentSkyType);
    out["CurrentSkyColor"] = {CurrentSkyColor.r, CurrentSkyColor.g, CurrentSkyColor.b, CurrentSkyColor.a};
    out["ChangeSkyCounter"] = ChangeSkyCounter;
    out["changing"] = changing_;
}
