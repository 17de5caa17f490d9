/*
 * Builds a complete set of promotion packages in memory and serves it over local HTTP, for tests
 * that need a working or a deliberately spoiled catalogue. The constructor fills the file map,
 * derives the index from it and then starts the server. Requests read the map directly, so a test
 * may change files afterwards and the next request sees the change. Whether the index still
 * matches is then up to the test.
 */
#pragma once
#include <httplib.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/ImageCodec.h"
#include "game/promotion/PackageLoader.h"
#include "tests/net/TestServer.h"

namespace promotion_test {

using json = nlohmann::json;

// Makes a real PNG of one opaque colour, so tests can ask for any size. The cast comes before the
// multiplication, so the pixel count is computed as `size_t`, not `int`.
inline std::string png(int w, int h) {
    engine::PixelImage img;
    img.width = w;
    img.height = h;
    img.argb.assign(static_cast<std::size_t>(w) * h, 0xFFE58A3A);
    return engine::image_codec::encodePng(img);
}

/// The studio's catalogue as packages: games 1, 3, 4, 5 and 6 can be promoted, 7 is this game,
/// 2 has no Android address.
struct Packages {
    // Unlike the package names in the index, the keys include the variant. Requests read the map
    // without a lock, so change it only while no client is loading.
    std::map<std::string, std::string> files;  // "en/zkadsmeta/zkAdsMetaData.json"
    std::unique_ptr<TestServer> server;

    explicit Packages(const std::string& interPicture = png(30, 40), const std::string& storeBase = "http://127.0.0.1") {
        json metas = json::array();
        // Game 2 gets an empty address; game 3, for example, gets `storeBase` followed by
        // "/store/3".
        for (int id : {1, 2, 3, 4, 5, 6, 7})
            metas.push_back({{"appID", id}, {"appName", "Game " + std::to_string(id)}, {"appDisc", ""}, {"iosUrl", ""},
                             {"androidUrl", id == 2 ? "" : storeBase + "/store/" + std::to_string(id)}});
        put("zkadsmeta", "zkAdsMetaData.json", json{{"contents", metas}}.dump());
        put("zkadsinter", "a.png", interPicture);
        put("zkadsinter", "b.png", png(30, 40));
        // The order matters to the rotation tests. Position 0 is this game (7) and position 2 has
        // no store address, so only positions 1 and 3, games 1 and 3, can be shown. Game 1 is the
        // one entry with two frames, half a second each, in a loop.
        json inters = json::array({{{"appID", 7}, {"sprites", {"a.png"}}, {"animSpeed", 0}, {"animLoop", false}},
                                   {{"appID", 1}, {"sprites", {"a.png", "b.png"}}, {"animSpeed", 0.5}, {"animLoop", true}},
                                   {{"appID", 2}, {"sprites", {"b.png"}}, {"animSpeed", 0}, {"animLoop", false}},
                                   {{"appID", 3}, {"sprites", {"b.png"}}, {"animSpeed", 0}, {"animLoop", false}}});
        put("zkadsinter", "zkAdsInterData.json", json{{"contents", inters}}.dump());
        json walls = json::array();
        for (int id : {1, 2, 3, 4, 5, 6, 7}) walls.push_back({{"appID", id}, {"sprite", "icon.png"}});
        put("zkadswall", "icon.png", png(16, 16));
        put("zkadswall", "zkAdsWallData.json", json{{"contents", walls}}.dump());
        // Has to follow the last `put`, as the index records the size and digest of the files
        // present at this moment.
        writeIndex();
        server = std::make_unique<TestServer>([this](httplib::Server& s) {
            s.Get(R"(/packs/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
                auto it = files.find(req.matches[1]);
                if (it == files.end()) res.status = 404;
                else res.set_content(it->second, "application/octet-stream");
            });
        });
    }
    // Adds or replaces a file but leaves the index alone. Call `writeIndex` afterwards unless a
    // mismatch is wanted.
    void put(const std::string& package, const std::string& name, std::string bytes) {
        files["en/" + package + "/" + name] = std::move(bytes);
    }
    void writeIndex() {
        json packages = json::object();
        for (auto& [path, bytes] : files) {
            // On a second call the old index is already in the map. It belongs to no package and
            // must not list itself.
            if (path == "en/index.json") continue;
            // The 3 skips "en/". In "en/zkadswall/icon.png" the next slash is at 12, so the
            // package is the 9 characters from 3 and the name starts at 13.
            const auto a = path.find('/', 3);
            packages[path.substr(3, a - 3)]["files"].push_back(
                {{"name", path.substr(a + 1)}, {"size", bytes.size()}, {"sha256", ZkAds::PackageLoader::sha256Hex(bytes)}});
        }
        files["en/index.json"] = json{{"packages", packages}}.dump();
    }
    std::string base() const { return server->url("/packs/"); }
};

}  // namespace promotion_test
