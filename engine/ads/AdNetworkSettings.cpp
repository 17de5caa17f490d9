/*
 * Turns a JSON record into the settings of the simulated network, laying the fields that are
 * present over the defaults and leaving the rest alone. Reading from a file goes through the same
 * record reader, with unreadable files, bad JSON and wrongly shaped fields all reported as
 * ResourceError. The environment shortcut works on settings that already exist, so it has to be
 * applied after reading to have the last word.
 */
#include "engine/ads/AdNetworkSettings.h"

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/JsonReader.h"

namespace engine::ads {

namespace {
// Indexed by AdKind's values, so the order must follow that enum and the length must match
// `kinds`.
constexpr const char* KIND_NAMES[] = {"banner", "interstitial", "rewardedVideo", "native"};
constexpr float MAX_SECONDS = 3600;

void readKind(const JsonReader& r, AdKindSettings& k) {
    if (auto v = r.find("minSeconds")) k.minSeconds = v->real(0, MAX_SECONDS);
    if (auto v = r.find("maxSeconds")) k.maxSeconds = v->real(0, MAX_SECONDS);
    // Compared after both fields are read, defaults included: a record giving only minSeconds = 2
    // fails against the default maximum of 1.5.
    if (k.maxSeconds < k.minSeconds) r.fail("has maxSeconds below minSeconds");
    if (auto v = r.find("fillRate")) k.fillRate = v->real(0, 1);
    if (auto v = r.find("failureMessage")) k.failureMessage = v->string();
    if (auto v = r.find("neverAnswers")) k.neverAnswers = v->boolean();
}

std::string path(const JsonReader& r) { return r.string(); }
}  // namespace

AdNetworkSettings AdNetworkSettings::read(const JsonReader& r) {
    AdNetworkSettings s;
    if (!r.isObject()) r.fail("is not an object");
    for (std::size_t i = 0; i < s.kinds.size(); ++i)
        if (auto k = r.find(KIND_NAMES[i])) readKind(*k, s.kinds[i]);
    // The lower bound keeps the length above zero, since AdOverlay treats a length of 0 as an
    // interstitial and divides by it for the progress bar.
    if (auto v = r.find("videoSeconds")) s.videoSeconds = v->real(0.1f, MAX_SECONDS);
    if (auto v = r.find("reward")) {
        s.rewardType = (*v)["type"].string();
        s.rewardAmount = (*v)["amount"].number(0, 1e9);
    }
    if (auto v = r.find("videoRewards")) s.videoRewards = v->boolean();
    if (auto v = r.find("failingRegistrations")) {
        for (const JsonReader& item : v->items()) {
            const std::string name = item.string();
            bool known = false;
            // The loop ends at CallToAction, so a part added after it in the enum would be
            // rejected here until the bound moves. A name listed twice is harmless because the
            // parts go into a set.
            for (int p = 0; p <= static_cast<int>(NativePart::CallToAction); ++p)
                if (name == nativePartName(static_cast<NativePart>(p))) {
                    s.failingRegistrations.insert(static_cast<NativePart>(p));
                    known = true;
                }
            if (!known) item.fail("is not one of icon, image, adChoices, headline, callToAction");
        }
    }
    if (auto c = r.find("creatives")) {
        SampleCreatives& k = s.creatives;
        if (auto v = c->find("banner")) k.banner = path(*v);
        if (auto v = c->find("interstitial")) k.interstitial = path(*v);
        if (auto v = c->find("video")) k.video = path(*v);
        if (auto v = c->find("nativeIcon")) k.nativeIcon = path(*v);
        if (auto v = c->find("nativeImages")) {
            // A given list replaces the default image instead of adding to it; an empty list
            // leaves no images.
            k.nativeImages.clear();
            for (const JsonReader& item : v->items()) k.nativeImages.push_back(path(item));
        }
        if (auto v = c->find("adChoices")) k.adChoices = path(*v);
        if (auto v = c->find("headline")) k.headline = v->string();
        if (auto v = c->find("callToAction")) k.callToAction = v->string();
    }
    return s;
}

AdNetworkSettings AdNetworkSettings::readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ResourceError("cannot read the advertising settings " + file.string());
    // With exceptions turned off, a syntax error comes back as a discarded value, tested on the
    // next line.
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded()) throw ResourceError("the advertising settings " + file.string() + " are not JSON");
    try {
        return read(JsonReader(data));
    } catch (const JsonShapeError& e) {
        throw ResourceError("the advertising settings " + file.string() + ": " + e.what());
    }
}

void AdNetworkSettings::applyVideoShortcut(const char* value) {
    // The null test must precede strcmp. "ready" only leaves things as they are: it does not undo
    // a neverAnswers or videoRewards that a file has set.
    if (!value || !*value || std::strcmp(value, "ready") == 0) return;
    if (std::strcmp(value, "loading") == 0) {
        (*this)[AdKind::RewardedVideo].neverAnswers = true;
    } else if (std::strcmp(value, "no-reward") == 0) {
        videoRewards = false;
    } else {
        Log::error(std::string(VIDEO_ENV) + "=" + value + " is not one of ready, loading, no-reward: read as ready");
    }
}

}  // namespace engine::ads
