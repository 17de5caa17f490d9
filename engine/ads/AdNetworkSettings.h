#pragma once
#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"


namespace engine {
class JsonReader;
}

namespace engine::ads {

/// How the simulated network answers the requests of one kind of advertisement.
struct AdKindSettings {
    /// An answer comes after a delay drawn from [minSeconds, maxSeconds].
    float minSeconds = 0.5f;
    float maxSeconds = 1.5f;
    /// The share of requests that are filled; the others fail with `failureMessage`.
    float fillRate = 1;
    std::string failureMessage = "No fill";
    /// Never answers at all (a network that hangs).
    bool neverAnswers = false;
};

/// The sample creatives the overlays and native advertisements show.
struct SampleCreatives {
    std::string banner = "Ads/Sample/Banner";
    std::string interstitial = "Ads/Sample/Interstitial";
    std::string video = "Ads/Sample/Video";
    std::string nativeIcon = "Ads/Sample/NativeIcon";
    std::vector<std::string> nativeImages{"Ads/Sample/NativeImage"};
    std::string adChoices = "Ads/Sample/AdChoices";
    std::string headline = "Sample advertisement";
    std::string callToAction = "Open";
};

/// Everything the simulated network does: per kind its delays, fill rate and failure,
/// the video's length and reward, and the native view registrations it refuses.
struct AdNetworkSettings {
    static constexpr const char* RESOURCE = "Ads/SimulatedAdNetwork";
    /// The variable that picks the rewarded video's behaviour without a settings file.
    static constexpr const char* VIDEO_ENV = "CATNAP_REWARDED_VIDEO";

    std::array<AdKindSettings, 4> kinds{};
    float videoSeconds = 5;
    std::string rewardType = "item";
    double rewardAmount = 1;
    /// A video watched to its end rewards; false plays it and gives nothing.
    bool videoRewards = true;
    std::set<NativePart> failingRegistrations;
    SampleCreatives creatives;

    AdKindSettings& operator[](AdKind k) { return kinds[static_cast<std::size_t>(k)]; }
    const AdKindSettings& operator[](AdKind k) const { return kinds[static_cast<std::size_t>(k)]; }

    /// Reads a settings record over the defaults; throws JsonShapeError naming the field.
    static AdNetworkSettings read(const JsonReader& r);
    /// Reads a settings file; throws ResourceError with the file and the field.
    static AdNetworkSettings readFile(const std::filesystem::path& file);
    /// Applies CATNAP_REWARDED_VIDEO: `ready` (nothing changes), `loading` (videos never
    /// answer) or `no-reward` (videos play and give nothing). Another value is logged and
    /// read as `ready`.
    void applyVideoShortcut(const char* value);
};

}  // namespace engine::ads
