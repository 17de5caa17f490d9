#pragma once
#include <string>

namespace engine {
class Resources;
}

namespace Mirubo::Mediation {

/// One identifier for each mobile platform; the Android one is used.
struct AdmobSettingPlatForm {
    std::string iOS;
    std::string Android;
};

/// The advertising network's identifiers.
struct AdmobSetting {
    AdmobSettingPlatForm APP_ID, BANNER_ID, INTERSTITIAL_ID, REWORD_VIDEO_ID, NATIVE_ADS1_ID, NATIVE_ADS2_ID;
};

/// A second network's identifiers, kept in the record though no client reads them.
struct YomobSetting {
    std::string APP_ID, CHANNEL_ID, INTERSTITIAL_VIDEO_ID, STATIC_INTERSTITIAL_ID, REWORD_VIDEO_ID;
    float LOADING_TIME_OUT = 0;
};

/// The record "MiruboMediation/MediationSetting".
struct MediationSetting {
    static constexpr const char* RESOURCE = "MiruboMediation/MediationSetting";
    AdmobSetting Admob;
    YomobSetting Yomob;

    /// The record from `res`; a missing or malformed one is logged and read as empty
    /// identifiers, which the network answers with failures to load.
    static MediationSetting load(engine::Resources& res);
};

}  // namespace Mirubo::Mediation
