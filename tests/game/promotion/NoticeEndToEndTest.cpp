/*
 * Runs the real game program headless against local HTTP servers and judges it by the JSON tree it
 * dumps at a chosen frame. One server plays the notice feed, the other serves the promotion
 * packages, and the feed's answer carries the address of the second. What passes from one run to
 * the next goes through the data folder, so reusing a folder means a restart and a new folder
 * means a fresh installation.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/app/TreeQuery.h"
#include "tests/game/promotion/PromotionPackages.h"
#include "tests/net/TestServer.h"

namespace fs = std::filesystem;

namespace {

// `ZkAdsGetUrl` is left empty because the address of the package server is known only once that
// server runs; both tests fill it in before serving the answer.
const std::string kAnswer =
    R"({"InfoVer":2,"ShareTxt":"Cats from the feed","ShareUrl_Ios":"https://ios.example/cb","ShareUrl_Android":"https://android.example/cb","DefaultLang":"English","ZkAdsGetUrl":"","LangDatas":["English"]})";

// What one run left behind. Without a dump both JSON values stay null, so the comparisons on them
// fail instead of reading old data.
struct GameRun {
    int status = -1;
    nlohmann::json zkinfo;
    nlohmann::json icons;
};

// Starts the game on `data` for 30 frames, has it dump its tree at frame 28 and picks two
// components out of that dump. The call blocks until the program ends. `status` is the raw result
// of `std::system`, where 0 means a normal exit with code 0.
GameRun play(const fs::path& data, const std::string& extra) {
    const fs::path dump = data.parent_path() / "dump.json";
    // The dump lies beside the data folder, so runs on `data` and `fresh` share one path. Without
    // the removal, a run that wrote nothing would be judged by the dump of the one before.
    fs::remove(dump);
    const std::string cmd = std::string(GAME) + " --headless --frames 30 --dump 28:" + dump.string() + " --data-dir " +
                            data.string() + " " + extra + " >/dev/null 2>&1";
    GameRun r;
    r.status = std::system(cmd.c_str());
    std::ifstream in(dump);
    if (in) {
        const auto tree = nlohmann::json::parse(in);
        r.zkinfo = tree_query::component(tree, "ZkInfoManager", "Component");
        r.icons = tree_query::component(tree, "MiruboAdsIcons", "Component");
    }
    return r;
}

}  // namespace

// The share text and the title icons follow the feed, then the stored answer when the feed is gone, and a
// fresh installation with no feed has the built-in text.
TEST(NoticeEndToEnd, ShareTextFromTheFeedThenTheStoredAnswerThenTheDefaults) {
    const fs::path dir = fs::temp_directory_path() / ("catnap-notice-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    promotion_test::Packages packs;
    auto answer = nlohmann::json::parse(kAnswer);
    answer["ZkAdsGetUrl"] = packs.base();
    // Held by pointer so that the test can stop the feed halfway while the package server keeps
    // running.
    auto server = std::make_unique<TestServer>([text = answer.dump()](httplib::Server& s) {
        s.Post("/notice", [text](const httplib::Request&, httplib::Response& res) {
            res.set_content(text, "application/json");
        });
    });
    const std::string url = "--notice-url " + server->url("/notice");

    GameRun first = play(dir / "data", url);
    ASSERT_EQ(first.status, 0);
    // The share text is `ShareTxt`, a line break and the Android address, not the iOS one.
    EXPECT_EQ(first.zkinfo["shareText"], "Cats from the feed\nhttps://android.example/cb");
    EXPECT_EQ(first.zkinfo["storedInfoVer"], 2);
    EXPECT_EQ(first.zkinfo["lastRequest"], "stored");
    EXPECT_EQ(first.icons["icons"], 4) << "five other games, four icons";

    // From here the same address has no listener. The next run uses the same data folder, so the
    // text can come only from the answer stored there.
    server.reset();
    GameRun offline = play(dir / "data", url);
    ASSERT_EQ(offline.status, 0);
    EXPECT_EQ(offline.zkinfo["shareText"], "Cats from the feed\nhttps://android.example/cb");
    EXPECT_EQ(offline.zkinfo["lastRequest"], "failed");

    GameRun fresh = play(dir / "fresh", url);
    ASSERT_EQ(fresh.status, 0);
    EXPECT_EQ(fresh.zkinfo["shareText"].get<std::string>().rfind("Catnap Blocks", 0), 0u) << fresh.zkinfo.dump();
    EXPECT_EQ(fresh.zkinfo["storedInfoVer"], 0);
    // The package server is still running, but its address reaches the game through the feed's
    // answer, which this folder has never received.
    EXPECT_EQ(fresh.icons["icons"], 0);
    fs::remove_all(dir);
}

// Back half an hour after leaving, the title shows the next promotion picture over everything; a
// shorter absence shows none.
TEST(NoticeEndToEnd, AReturnHalfAnHourLaterShowsTheNextPromotionPicture) {
    const fs::path dir = fs::temp_directory_path() / ("catnap-promotion-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The larger picture takes the place of `a.png`, the first frame of the first entry that can
    // be shown.
    promotion_test::Packages packs(promotion_test::png(330, 520));
    auto answer = nlohmann::json::parse(kAnswer);
    answer["ZkAdsGetUrl"] = packs.base();
    TestServer feed([text = answer.dump()](httplib::Server& s) {
        s.Post("/notice", [text](const httplib::Request&, httplib::Response& res) {
            res.set_content(text, "application/json");
        });
    });
    const std::string url = " --notice-url " + feed.url("/notice");
    // The game is left at 10:00:00. A return at 10:20 is 20 minutes later and shows nothing; one
    // at 10:31 is past the half hour and shows a picture.
    for (auto [later, shown] : {std::pair{"2026-12-24T10:20:00", false}, std::pair{"2026-12-24T10:31:00", true}}) {
        SCOPED_TRACE(later);
        // Each case has its own data folder, so the state stored by the short absence cannot
        // influence the long one.
        const fs::path data = dir / (shown ? "long" : "short");
        // The first of two runs: `--pause 20` makes the absence begin within this process, and the
        // second process can learn of it only from the data folder.
        const std::string away = std::string(GAME) + " --headless --frames 40 --pause 20 --now 2026-12-24T10:00:00" +
                                 " --data-dir " + data.string() + url + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(away.c_str()), 0);
        const fs::path dump = dir / "back.json";
        fs::remove(dump);
        // The picture has to be fetched over HTTP and decoded before it can appear, so this run
        // lasts 240 frames and is examined at its last one.
        const std::string back = std::string(GAME) + " --headless --frames 240 --now " + later + " --dump 240:" +
                                 dump.string() + " --screenshot 240:" + (dir / "back.png").string() + " --data-dir " +
                                 data.string() + url + " >/dev/null 2>&1";
        ASSERT_EQ(std::system(back.c_str()), 0);
        // If the run wrote no dump, parsing the unopened stream throws and the test fails.
        const auto tree = nlohmann::json::parse(std::ifstream(dump));
        // The object in the tree and the manager's own flag are checked separately, since they
        // could disagree.
        EXPECT_EQ(tree_query::findNamed(tree, "ZkAdsInterstitial") != nullptr, shown);
        EXPECT_EQ(tree_query::component(tree, "ZkAdsManager", "Component")["showing"], shown);
    }
    fs::remove_all(dir);
}
