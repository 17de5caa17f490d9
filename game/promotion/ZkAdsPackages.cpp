/*
 * Turns the files of a loaded package into typed lists. Each reader hands readRecord() a lambda
 * that walks the "contents" array; readRecord() finds and parses the JSON and turns any exception
 * on the way into a logged empty result. Pictures are looked up by name in the same package and
 * decoded at once, so a returned list no longer needs the package's files.
 */
#include "game/promotion/ZkAdsPackages.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/resources/JsonReader.h"

namespace ZkAds {

namespace {

/// Reads `asset`.json of the package with `read`; nothing on any fault (logged).
template <typename Read>
auto readRecord(const PackageLoader::Package& p, const std::string& asset, Read&& read)
    -> std::optional<decltype(read(std::declval<const engine::JsonReader&>()))> {
    // The record is all or nothing: one bad entry or picture throws out of `read`, and the entries
    // gathered so far are dropped with it. An asset "x" is looked up as "x.json".
    auto it = p.files.find(asset + ".json");
    try {
        if (it == p.files.end()) throw std::runtime_error("the package has no " + asset + ".json");
        const auto j = nlohmann::json::parse(it->second);
        return read(engine::JsonReader(j));
    } catch (const std::exception& e) {
        engine::Log::warning("promotion: " + asset + " cannot be used: " + e.what());
        return std::nullopt;
    }
}

std::shared_ptr<engine::Sprite> picture(const PackageLoader::Package& p, const engine::JsonReader& name) {
    const std::string n = name.string();
    auto it = p.files.find(n);
    // fail() must not return, since the next line reads through `it`. The ending is tested on the
    // name only; the content is judged by the decoder.
    if (it == p.files.end() || !n.ends_with(".png")) name.fail("names no PNG of the package");
    // The limit is a pixel count, not a length per side: 4096 x 1024 comes to the same 4,194,304
    // as 2048 x 2048.
    return engine::Sprite::fromImage(engine::image_codec::decodePng(it->second, n, ZkAdsPackages::MAX_PICTURE_PIXELS));
}

}  // namespace

std::optional<std::vector<zkAdsMeta>> ZkAdsPackages::readMetas(const PackageLoader::Package& p) {
    return readRecord(p, ZKADS_SETTING::ASSET::META, [](const engine::JsonReader& r) {
        std::vector<zkAdsMeta> out;
        // Values go in by position. Four of them are strings in a row, so a changed field order in
        // zkAdsMeta would still compile and mix them up.
        for (const auto& c : r["contents"].items())
            out.push_back({c["appID"].int32(), c["appName"].string(), c["appDisc"].string(), c["iosUrl"].string(),
                           c["androidUrl"].string()});
        return out;
    });
}

std::optional<std::vector<zkAdsInterContent>> ZkAdsPackages::readInters(const PackageLoader::Package& p) {
    return readRecord(p, ZKADS_SETTING::ASSET::INTERSTITIAL, [&p](const engine::JsonReader& r) {
        std::vector<zkAdsInterContent> out;
        for (const auto& c : r["contents"].items()) {
            zkAdsInterContent inter;
            inter.appID = c["appID"].int32();
            for (const auto& s : c["sprites"].items()) inter.sprites.push_back(picture(p, s));
            // An entry without pictures refuses the whole record, so each entry returned has a
            // first picture to show.
            if (inter.sprites.empty()) c["sprites"].fail("has no picture");
            // Zero and negative speeds are accepted on purpose of the range;
            // interstitialView::update() then leaves the first picture standing.
            inter.animSpeed = c["animSpeed"].real(-1e6f, 1e6f);
            inter.animLoop = c["animLoop"].boolean();
            out.push_back(std::move(inter));
        }
        return out;
    });
}

std::optional<std::vector<zkAdsWallContent>> ZkAdsPackages::readWalls(const PackageLoader::Package& p) {
    return readRecord(p, ZKADS_SETTING::ASSET::WALL, [&p](const engine::JsonReader& r) {
        std::vector<zkAdsWallContent> out;
        // Capturing `p` by reference holds because readRecord() calls the lambda before it
        // returns.
        for (const auto& c : r["contents"].items()) out.push_back({c["appID"].int32(), picture(p, c["sprite"])});
        return out;
    });
}

}  // namespace ZkAds
