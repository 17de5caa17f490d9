#pragma once
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

/// Writes to `file` the shipped settings of the simulated advertising network with
/// interstitials never filled, and returns `file` for `--ads`. The game clear screen waits
/// for a ready interstitial to close, so a scripted walk through it must not meet one,
/// whatever the seed.
inline std::filesystem::path writeAdsWithoutInterstitials(const std::filesystem::path& file) {
    nlohmann::json ads = nlohmann::json::parse(std::ifstream(std::string(CATNAP_ASSETS_DIR) + "/Ads/SimulatedAdNetwork.json"));
    ads["interstitial"]["fillRate"] = 0;
    std::ofstream(file) << ads.dump();
    return file;
}
