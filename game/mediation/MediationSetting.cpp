/*
 * Turns the advertising record into a MediationSetting: load hands tryRead a parser that walks the
 * "Admob" and "Yomob" sections, taking strings by key.
 */
#include "game/mediation/MediationSetting.h"

#include "engine/resources/Resources.h"

namespace Mirubo::Mediation {

namespace {
AdmobSettingPlatForm pair(const engine::JsonReader& r, const char* key) {
    auto f = r[key];
    return {f["iOS"].string(), f["Android"].string()};
}
std::string text(const engine::JsonReader& r, const char* key) { return r[key].string(); }
}  // namespace

MediationSetting MediationSetting::load(engine::Resources& res) {
    auto read = res.tryRead(RESOURCE, [](const engine::JsonReader& r) {
        MediationSetting s;
        auto a = r["Admob"];
        // Filled by position, not by name, so the keys have to stay in the order in which
        // AdmobSetting declares its fields; a swap would compile and mix up the identifiers.
        s.Admob = {pair(a, "APP_ID"),         pair(a, "BANNER_ID"),      pair(a, "INTERSTITIAL_ID"),
                   pair(a, "REWORD_VIDEO_ID"), pair(a, "NATIVE_ADS1_ID"), pair(a, "NATIVE_ADS2_ID")};
        auto y = r["Yomob"];
        s.Yomob = {text(y, "APP_ID"),          text(y, "CHANNEL_ID"), text(y, "INTERSTITIAL_VIDEO_ID"),
                   text(y, "STATIC_INTERSTITIAL_ID"), text(y, "REWORD_VIDEO_ID"), y["LOADING_TIME_OUT"].real(0, 3600)};
        return s;
    });
    return read ? *read : MediationSetting{};
}

}  // namespace Mirubo::Mediation
