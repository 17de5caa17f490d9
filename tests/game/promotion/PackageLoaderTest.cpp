/*
 * Tests the package loader over real HTTP against a small local server whose index can be made to
 * disagree with the files it serves. A loader first fetches the index and then packages listed in
 * it, checking each file against the size and digest given there. Answers arrive through a queue
 * that the test empties on its own thread, so tests wait with `Loop::until` and then check whether
 * an answer came. The rules for index contents are tested directly on `parseIndex`, without a
 * network.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/net/HttpClient.h"
#include "game/promotion/PackageLoader.h"
#include "tests/net/TestServer.h"

using namespace std::chrono_literals;
using ZkAds::PackageLoader;

namespace {

/// A package tree: files by path under the variant, and an index that may lie about them.
struct PackageServer {
    std::map<std::string, std::string> files;  // "zkadsmeta/zkAdsMetaData.json" -> bytes
    // Declared after `files` and therefore destroyed before it, since the request handler reads
    // that map.
    std::unique_ptr<TestServer> server;
    // The handler captures `this` and reads `files` without a lock, so the object must stay where
    // it was built and the map must not change while requests run. A path that is not in the map
    // is answered with 404.
    explicit PackageServer(std::map<std::string, std::string> f) : files(std::move(f)) {
        server = std::make_unique<TestServer>([this](httplib::Server& s) {
            s.Get(R"(/packs/en/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
                auto it = files.find(req.matches[1]);
                if (it == files.end()) res.status = 404;
                else res.set_content(it->second, "application/octet-stream");
            });
        });
    }
    // Ends before the variant: the loader is given "en" separately and adds it itself.
    std::string base() const { return server->url("/packs/"); }
};

// Describes the bytes passed in, not those served. A test makes the index lie by serving other
// bytes under the same name.
nlohmann::json entry(const std::string& name, const std::string& bytes) {
    return {{"name", name}, {"size", bytes.size()}, {"sha256", PackageLoader::sha256Hex(bytes)}};
}

// Stands in for the game's main-thread queue. The HTTP client posts its finished callbacks here
// from its own side, and `until` runs them on the test's thread. `http` is the last member, so it
// is destroyed before the mutex and the queue its callback uses.
struct Loop {
    std::mutex m;
    std::vector<std::function<void()>> q;
    engine::HttpClient http{[this](std::function<void()> f) {
        std::lock_guard lock(m);
        q.push_back(std::move(f));
    }};
    // Gives up after 4000 rounds of 2 ms, at least 8 seconds, without reporting anything. Callers
    // must therefore check the result themselves afterwards.
    void until(const std::function<bool()>& done) {
        for (int i = 0; i < 4000 && !done(); ++i) {
            // The queue is swapped out under the lock and run after its release. A callback may
            // start another request that posts here again, which would deadlock if the mutex were
            // still held.
            std::vector<std::function<void()>> now;
            {
                std::lock_guard lock(m);
                now.swap(q);
            }
            for (auto& f : now) f();
            std::this_thread::sleep_for(2ms);
        }
    }
};

const std::string kMeta = R"({"contents":[{"appID":1,"appName":"Fish","appDisc":"","iosUrl":"","androidUrl":"http://x/1"}]})";

}  // namespace

TEST(PackageLoader, LoadsAPackageWhoseFilesMatchTheIndex) {
    // Just the PNG signature and some filler. The loader hands it over all the same, since it
    // compares sizes and digests and leaves decoding to its users.
    const std::string png = "\x89PNG\r\n\x1a\n-not-really";
    nlohmann::json index = {{"packages",
                             {{"zkadsmeta", {{"files", {entry("zkAdsMetaData.json", kMeta)}}}},
                              {"zkadswall", {{"files", {entry("zkAdsWallData.json", "{}"), entry("icon1.png", png)}}}}}}};
    PackageServer srv({{"index.json", index.dump()},
                       {"zkadsmeta/zkAdsMetaData.json", kMeta},
                       {"zkadswall/zkAdsWallData.json", "{}"},
                       {"zkadswall/icon1.png", png}});
    Loop loop;
    PackageLoader loader(loop.http, srv.base(), "en");
    // The optional separates "no answer yet" from an answer of false.
    std::optional<bool> indexed;
    loader.LoadIndex([&](bool ok) { indexed = ok; });
    loop.until([&] { return indexed.has_value(); });
    ASSERT_EQ(indexed, true);
    // Three states: empty while waiting, a null pointer for a failed package, and a pointer to the
    // loaded files.
    std::optional<std::shared_ptr<PackageLoader::Package>> got;
    loader.LoadPackage("zkadswall", [&](auto p) { got = p; });
    loop.until([&] { return got.has_value(); });
    ASSERT_TRUE(got && *got);
    EXPECT_EQ((*got)->files.at("icon1.png"), png);
    EXPECT_EQ((*got)->files.size(), 2u);

    std::optional<std::shared_ptr<PackageLoader::Package>> none;
    // There is no `loop.until` here, so the callback has to run inside the call itself.
    loader.LoadPackage("zkadsinter", [&](auto p) { none = p; });
    EXPECT_TRUE(none && !*none) << "a package the index does not list answers null at once";
}

TEST(PackageLoader, AFileThatIsNotTheIndexsFailsTheWholePackage) {
    struct Case {
        const char* what;
        std::string served;
    };
    // The index always describes `kMeta`. The first case has the right size and can be told apart
    // by its digest alone; the next two already differ in size, by one byte too many or by ending
    // after ten.
    for (const Case& c : std::vector<Case>{{"other bytes of the same size", std::string(kMeta.size(), 'x')},
                                           {"longer", kMeta + " "},
                                           {"cut short", kMeta.substr(0, 10)},
                                           {"missing", ""}}) {
        nlohmann::json index = {{"packages", {{"zkadsmeta", {{"files", {entry("zkAdsMetaData.json", kMeta)}}}}}}};
        std::map<std::string, std::string> files{{"index.json", index.dump()}};
        // The missing file is left out of the map, so the server answers 404 instead of sending an
        // empty file.
        if (!std::string(c.what).starts_with("missing")) files["zkadsmeta/zkAdsMetaData.json"] = c.served;
        PackageServer srv(files);
        Loop loop;
        PackageLoader loader(loop.http, srv.base(), "en");
        bool indexed = false;
        loader.LoadIndex([&](bool ok) { indexed = ok; });
        loop.until([&] { return indexed; });
        ASSERT_TRUE(indexed) << c.what;
        std::optional<std::shared_ptr<PackageLoader::Package>> got;
        loader.LoadPackage("zkadsmeta", [&](auto p) { got = p; });
        loop.until([&] { return got.has_value(); });
        ASSERT_TRUE(got) << c.what;
        // A failure still has to be answered, with a null package, so that a caller is not left
        // waiting.
        EXPECT_FALSE(*got) << c.what;
    }
}

TEST(PackageLoader, RefusesIndexesThatNameAnythingButPlainRecordsAndPictures) {
    const std::string sum(64, 'a');
    // Builds an index with a single file in a single package, so that each bad case below differs
    // from the accepted one in one respect.
    auto one = [&](nlohmann::json file, std::string package = "zkadsmeta") {
        return nlohmann::json{{"packages", {{package, {{"files", {file}}}}}}}.dump();
    };
    // The accepted form comes first; without it the refusals below would also pass if `parseIndex`
    // refused everything.
    EXPECT_TRUE(PackageLoader::parseIndex(one({{"name", "a.json"}, {"size", 3}, {"sha256", sum}})));
    // The cases cover a path leading out of the folder, endings other than records and pictures, a
    // name that is only an ending, a size of 5 MiB, a negative size, a digest that is not 64 hex
    // digits and a package name with a path in it. The last three are cut-off JSON, an array
    // instead of an object, and empty text.
    for (const std::string& bad : {
             one({{"name", "../../settings.json"}, {"size", 3}, {"sha256", sum}}),
             one({{"name", "run.sh"}, {"size", 3}, {"sha256", sum}}),
             one({{"name", "lib.so"}, {"size", 3}, {"sha256", sum}}),
             one({{"name", ".png"}, {"size", 3}, {"sha256", sum}}),
             one({{"name", "a.png"}, {"size", 5 * 1024 * 1024}, {"sha256", sum}}),
             one({{"name", "a.png"}, {"size", -1}, {"sha256", sum}}),
             one({{"name", "a.png"}, {"size", 3}, {"sha256", "ABC"}}),
             one({{"name", "a.png"}, {"size", 3}, {"sha256", sum}}, "../up"),
             std::string("{\"packages\":"), std::string("[]"), std::string(""),
         })
        EXPECT_FALSE(PackageLoader::parseIndex(bad)) << bad;
}

TEST(PackageLoader, NoIndexOfflineOrWithoutAnAddress) {
    int deadPort;
    {
        TestServer gone([](httplib::Server&) {});
        // The server ends with this block, so its port was free a moment ago and now has no
        // listener: a quick way to a refused connection.
        deadPort = gone.port();
    }
    Loop loop;
    // No address, an address without a server, and a scheme other than HTTP must all end in the
    // same answer, false, with no index loaded.
    for (const std::string& base : {std::string(""), "http://127.0.0.1:" + std::to_string(deadPort) + "/packs",
                                   std::string("file:///tmp")}) {
        PackageLoader loader(loop.http, base, "en");
        std::optional<bool> indexed;
        loader.LoadIndex([&](bool ok) { indexed = ok; });
        loop.until([&] { return indexed.has_value(); });
        EXPECT_EQ(indexed, false) << base;
        EXPECT_FALSE(loader.indexLoaded());
    }
}
