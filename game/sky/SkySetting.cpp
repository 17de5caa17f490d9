/*
 * Supplies the table of sky looks, either parsed from the game's record or built in. Load is the
 * entry point: it calls Parse, which reads each sky by name and passes it through Check, and any
 * standard exception on the way makes Load log the reason and return BuiltIn. A table is therefore
 * taken whole from one source, never mixed. Check reports by string instead of throwing, so
 * callers can choose how to react.
 */
#include "game/sky/SkySetting.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace SkySettings {

namespace {

using engine::Color;

SkySetting setting(std::vector<ColorSetting> steps, Color cloud, float stars) { return {std::move(steps), cloud, stars}; }

/// "#RRGGBB" or "#RRGGBBAA".
Color parseColor(const nlohmann::json& v, const std::string& where) {
    if (!v.is_string()) throw std::runtime_error(where + " is not a colour string");
    const std::string s = v.get<std::string>();
    // Nine characters means '#' and eight digits, the last two being alpha.
    const bool alpha = s.size() == 9;
    // Length is tested before s[0], so an empty string is rejected without being indexed. Checking
    // every digit here also means stoul below cannot meet a sign or a space.
    if ((s.size() != 7 && !alpha) || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        throw std::runtime_error(where + " is not a colour like #RRGGBB: " + s);
    const unsigned long n = std::stoul(s.substr(1), nullptr, 16);
    if (!alpha) return Color::hex(static_cast<std::uint32_t>(n));
    // For "#FF800080" the shift leaves FF8000 as the colour, and the low byte 0x80 gives an alpha
    // of 128 / 255, about 0.5.
    return Color::hex(static_cast<std::uint32_t>(n >> 8), static_cast<float>(n & 0xFF) / 255.0f);
}

float parseNumber(const nlohmann::json& v, const std::string& where) {
    if (!v.is_number()) throw std::runtime_error(where + " is not a number");
    return v.get<float>();
}

}  // namespace

SkySettingTable BuiltIn() {
    SkySettingTable t;
    // Each step pairs a colour with its duration, and the last step's colour is the one the sky
    // settles on. Morning takes 4 + 6 = 10 in all.
    t[static_cast<int>(SkyType::Morning)] =
        setting({{Color::hex(0xF6C8B4), 4}, {Color::hex(0xA9D8F0), 6}}, Color::hex(0xFFFFFF, 0.95f), 0);
    t[static_cast<int>(SkyType::Afternoom)] = setting({{Color::hex(0x7EC3EE), 8}}, Color::hex(0xFFFFFF, 0.95f), 0);
    t[static_cast<int>(SkyType::Evening)] =
        setting({{Color::hex(0xF4A98C), 4}, {Color::hex(0xF7B27A), 4}}, Color::hex(0xFFE4CF, 0.95f), 0);
    t[static_cast<int>(SkyType::Night)] =
        setting({{Color::hex(0x9A7390), 5}, {Color::hex(0x28305A), 7}}, Color::hex(0x5C6690, 0.9f), 1);
    return t;
}

std::string Check(const SkySetting& s) {
    if (s.SkyColor.empty()) return "it has no colour steps";
    // The finiteness test is needed beside the sign test, because NaN compares false with 0 and
    // would pass. A duration of 0 is accepted.
    for (const ColorSetting& step : s.SkyColor)
        if (!std::isfinite(step.Duration) || step.Duration < 0) return "a colour step has no usable duration";
    if (!std::isfinite(s.StarAlpha) || s.StarAlpha < 0 || s.StarAlpha > 1) return "the star opacity is not within 0..1";
    return {};
}

SkySettingTable Parse(const nlohmann::json& record) {
    if (!record.is_object()) throw std::runtime_error("the sky settings are not an object");
    SkySettingTable t;
    for (int i = 0; i < SKY_TYPE_COUNT; ++i) {
        const std::string name = skyTypeName(static_cast<SkyType>(i));
        auto it = record.find(name);
        // Every sky must be present; there is no fallback for a single one.
        if (it == record.end() || !it->is_object()) throw std::runtime_error("the sky " + name + " is missing");
        const nlohmann::json& j = *it;
        SkySetting& s = t[static_cast<std::size_t>(i)];
        if (auto steps = j.find("SkyColor"); steps != j.end()) {
            if (!steps->is_array()) throw std::runtime_error(name + ".SkyColor is not a list");
            for (const auto& step : *steps) {
                if (!step.is_object()) throw std::runtime_error(name + ".SkyColor has a step that is not an object");
                // A step without a colour becomes white, but a missing duration turns into null,
                // which parseNumber refuses.
                s.SkyColor.push_back({parseColor(step.value("SkyColor", nlohmann::json("#FFFFFF")), name + " step colour"),
                                      parseNumber(step.value("Duration", nlohmann::json(nullptr)), name + " step duration")});
            }
        }
        // Left out, the cloud colour stays white and the star opacity 0, the defaults of
        // SkySetting.
        if (auto c = j.find("CloudColor"); c != j.end()) s.CloudColor = parseColor(*c, name + ".CloudColor");
        if (auto a = j.find("StarAlpha"); a != j.end()) s.StarAlpha = parseNumber(*a, name + ".StarAlpha");
        // Catches what parsing alone lets through, such as an absent or empty step list or a
        // StarAlpha of 1.5.
        if (const std::string why = Check(s); !why.empty()) throw std::runtime_error("the sky " + name + " cannot be used: " + why);
    }
    return t;
}

SkySettingTable Load(engine::Resources& resources) {
    try {
        return Parse(resources.load<engine::JsonRecord>(PATH)->data);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("sky settings '") + PATH + "' not used, the built-in ones are: " + e.what());
        return BuiltIn();
    }
}

}  // namespace SkySettings
