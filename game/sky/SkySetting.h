#pragma once
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "game/sky/SkyType.h"

namespace engine {
class Resources;
}

/// One colour step of a change into a sky.
struct ColorSetting {
    engine::Color SkyColor = engine::Color::white();
    float Duration = 0;
};

/// The look of one sky: the colour steps of a change into it, in order, the clouds'
/// colour and the stars' opacity.
struct SkySetting {
    std::vector<ColorSetting> SkyColor;
    engine::Color CloudColor = engine::Color::white();
    float StarAlpha = 0;
};

/// The settings of every sky, indexed by SkyType.
using SkySettingTable = std::array<SkySetting, SKY_TYPE_COUNT>;

namespace SkySettings {

/// Where the game's record lives.
inline const std::string PATH = "Sky/SkySettings";

/// The look the game falls back on: evening, dusk into night, dawn into morning, afternoon.
SkySettingTable BuiltIn();
/// Why a setting cannot be used (empty when it can): a sky needs at least one colour step,
/// every duration finite and not negative, the star opacity within 0..1.
std::string Check(const SkySetting& setting);
/// The record's table; throws std::runtime_error naming what is wrong when it is malformed
/// or a sky is missing or unusable.
SkySettingTable Parse(const nlohmann::json& record);
/// The record at PATH, or the built-in settings when it is missing or bad (logged).
SkySettingTable Load(engine::Resources& resources);

}  // namespace SkySettings
