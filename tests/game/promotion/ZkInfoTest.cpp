/*
 * Runs the feed manager and PostJson against a real HTTP server on this machine. Feed gives each
 * path a fixed reply, while NoticeFixture supplies built-in defaults on disk, settings in memory
 * and a device with known values. Requests advance while frames run, so the helpers keep stepping
 * the context until a callback has fired. The stored answer lives in the settings and survives
 * newContext, which is how the tests imitate a restart. The feed address is static state: the
 * helper sets it and the fixture's destructor clears it.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/Context.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Device.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Settings.h"
#include "game/promotion/NetWorkUtil.h"
#include "game/promotion/ZKINFO_SETTING.h"
#include "game/promotion/ZkInfoManager.h"
#include "tests/game/promotion/RestartedGame.h"
#include "tests/net/TestServer.h"

using namespace std::chrono_literals;
using engine::SystemLanguage;
namespace fs = std::filesystem;

namespace {

// Unlike the stored and built-in texts in every field a test reads, so a value in the result tells
// its source. Klingon is there to be skipped.
const std::string kGood =
    R"({"InfoVer":5,"ShareTxt":"From the feed","ShareUrl_Ios":"https://ios.example/5","ShareUrl_Android":"https://android.example/5","DefaultLang":"Japanese","ZkAdsGetUrl":"http://127.0.0.1/packs","LangDatas":["Japanese","Klingon","Korean"]})";
// Version 3 and the text "Stored" mark the answer that has to survive a bad reply.
const std::string kEarlier =
    R"({"InfoVer":3,"ShareTxt":"Stored","ShareUrl_Ios":"https://ios.example/3","ShareUrl_Android":"https://android.example/3","DefaultLang":"English","ZkAdsGetUrl":"","LangDatas":["English"]})";

/// The feed: answers each path as the test set it up, and remembers the last request.
struct Feed {
    // The server runs its handlers on its own threads, so recording a request takes this lock.
    std::mutex m;
    std::string lastBody, lastType, lastAuth;
    bool lastHadAuth = false;
    int requests = 0;
    std::unique_ptr<TestServer> server;

    Feed() {
        server = std::make_unique<TestServer>([this](httplib::Server& s) {
            // Copied into each handler below, because this local is gone once the set-up function
            // returns. The copies hold the Feed's address, so the Feed has to stay where it was
            // built.
            auto remember = [this](const httplib::Request& req) {
                std::lock_guard lock(m);
                ++requests;
                lastBody = req.body;
                lastType = req.get_header_value("Content-Type");
                lastHadAuth = req.has_header("Authorization");
                lastAuth = req.get_header_value("Authorization");
            };
            // The path names the status: /answer/404 replies 404 with "text of 404". A 204 gets no
            // text, since that status carries no body.
            s.Post(R"(/answer/(\d+))", [remember](const httplib::Request& req, httplib::Response& res) {
                remember(req);
                res.status = std::stoi(req.matches[1]);
                res.set_content(req.matches[1] == "204" ? "" : "text of " + std::string(req.matches[1]), "text/plain");
            });
            // Sends a status with no body, so that a caller has no server text to report.
            s.Post(R"(/empty/(\d+))", [remember](const httplib::Request& req, httplib::Response& res) {
                remember(req);
                res.status = std::stoi(req.matches[1]);
            });
            // The reference to the server is used just while the routes are being added; the
            // handler keeps its own copy of the text.
            auto body = [&s, remember](const std::string& path, std::string text) {
                s.Post(path, [remember, text](const httplib::Request& req, httplib::Response& res) {
                    remember(req);
                    res.set_content(text, "application/json");
                });
            };
            body("/good", kGood);
            // Breaks off after the comma, so it fails as JSON before any field is looked at.
            body("/malformed", "{\"InfoVer\":5,");
            // Valid JSON with every field present, but InfoVer is a string, ShareTxt a number and
            // LangDatas a string instead of a list.
            body("/wrong-types", R"({"InfoVer":"5","ShareTxt":1,"ShareUrl_Ios":"","ShareUrl_Android":"","DefaultLang":"","ZkAdsGetUrl":"","LangDatas":"English"})");
            // ZkAdsGetUrl is left out and the other fields have the right types, so the missing
            // field alone has to reject it.
            body("/missing-field", R"({"InfoVer":5,"ShareTxt":"x","ShareUrl_Ios":"","ShareUrl_Android":"","DefaultLang":"English","LangDatas":[]})");
            body("/not-object", "[1,2,3]");
            body("/empty", "");
            // Leading spaces are legal in JSON, so these 10 MiB followed by a good answer would
            // parse. A rejection therefore comes from the size.
            body("/huge", std::string(10u << 20, ' ') + kGood);
            // The body is a good answer, so the status alone decides that it is refused.
            s.Post("/299", [remember](const httplib::Request& req, httplib::Response& res) {
                remember(req);
                res.status = 299;
                res.set_content(kGood, "application/json");
            });
            s.Post("/to-file", [remember](const httplib::Request& req, httplib::Response& res) {
                remember(req);
                // Points away from HTTP to a local file; the test expects the client to end up
                // with no new answer.
                res.set_redirect("file:///etc/passwd");
            });
            s.Post("/slow", [remember](const httplib::Request& req, httplib::Response& res) {
                remember(req);
                // The good text would arrive within the 20 s that runUntil allows, so the earlier
                // answer survives only if the client gives up before the nine seconds are over.
                std::this_thread::sleep_for(9s);
                res.set_content(kGood, "application/json");
            });
            s.Post("/cut", [remember](const httplib::Request& req, httplib::Response& res) {
                remember(req);
                // Announces the full length, writes half of it and then returns false on the next
                // call, where the offset is no longer zero. The client sees a connection that ends
                // before the promised size.
                res.set_content_provider(kGood.size(), "application/json",
                                         [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                             if (offset > 0) return false;
                                             sink.write(kGood.data(), kGood.size() / 2);
                                             return true;
                                         });
            });
        });
    }
    std::string url(const std::string& path) const { return server->url(path); }
};

/// A game context with its own defaults, settings in memory and a real HTTP client.
struct NoticeFixture : ::testing::Test {
    // The process number and the test's name keep tests that run at the same time out of each
    // other's files.
    fs::path dir = fs::temp_directory_path() / ("catnap-notice-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::Device device;
    std::unique_ptr<engine::Context> ctx;
    std::unique_ptr<engine::HttpClient> http;

    NoticeFixture() {
        fs::remove_all(dir);
        fs::create_directories(dir / "ZkInfo");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // newContext is called.
        std::ofstream(dir / "ZkInfo/InfoData.json")
            << R"({"ShareTxt":"Built in","ShareUrl_Ios":"https://ios.example/0","ShareUrl_Android":"https://android.example/0","DefaultLang":"English","ZkAdsGetUrl":"","LangDatas":["English","Japanese"]})";
        // The 7 comes back as ZkAppID in the request. GET_URL is empty, so an address has to come
        // from the override.
        std::ofstream(dir / "ZkInfo/Setting.json") << R"({"MY_APP_ID": 7, "GET_URL": ""})";
        // Korean is not among the built-in languages, which tells the device's language in the
        // request apart from the defaults.
        device.overrides.language = SystemLanguage::Korean;
        device.overrides.platformName = "Linux";
        device.overrides.operatingSystem = "Test OS 1";
        device.setApplicationVersion("0.1.0");
        // Comes last because it is handed the directory and the device prepared above.
        newContext();
    }
    ~NoticeFixture() override {
        // The client goes before the context it was set up with, and both go before the files are
        // removed.
        http.reset();
        ctx.reset();
        // The override and the loaded setting are static, so without these two calls the next test
        // would start with this one's address.
        ZkInfo::ZKINFO_SETTING::SetUrlOverride(std::nullopt);
        ZkInfo::ZKINFO_SETTING::Reset();
        fs::remove_all(dir);
    }
    /// Keeps the settings: like a restart of the game.
    void newContext() { promotion_test::restartGame(ctx, http, dir, device); }
    /// Frames of 25 ms (with a little real time for the network) until `done`; the frames run.
    long runUntil(const std::function<bool()>& done, std::chrono::seconds patience = 20s) {
        // Patience is measured in real time while every pass adds 25 ms of game time, so 40 passes
        // make one game second in far less real time. Running out of patience is no failure here;
        // callers check their own flag afterwards.
        long frames = 0;
        const auto until = std::chrono::steady_clock::now() + patience;
        while (!done() && std::chrono::steady_clock::now() < until) {
            ctx->frame(0.025f);
            ++frames;
            std::this_thread::sleep_for(1ms);
        }
        return frames;
    }
    /// Starts the feed manager against `url` and waits for its answer to GetInfo.
    struct Outcome {
        // Counts callbacks instead of noting one, so that an answer given twice is seen.
        int calls = 0;
        ZkInfo::InfoData info;
        long frames = 0;
    };
    Outcome startAgainst(const std::string& url) {
        ZkInfo::ZKINFO_SETTING::SetUrlOverride(url);
        Outcome o;
        ZkInfo::manager::Instance()->GetInfo([&o](const ZkInfo::InfoData& d) {
            ++o.calls;
            o.info = d;
        });
        o.frames = runUntil([&] { return o.calls > 0; });
        runUntil([] { return false; }, 0s);
        // The callback still writes into this outcome while these ten frames run, so a repeat
        // would raise calls to 2 and fail the tests that expect 1.
        for (int i = 0; i < 10; ++i) ctx->frame(0.025f);  // a second answer would show now
        return o;
    }
    // The raw text and not a parsed answer, so tests can tell an untouched value from one that was
    // written again.
    std::string stored() { return ctx->settings().getString("zkinfo_app_data"); }
};

struct PostResult {
    bool done = false, success = false;
    std::string text;
};

// Has no behaviour of its own; it exists because a task is started on a component.
struct PostHost : engine::Component {};

// Posts once and steps frames until the callback fires. If patience runs out first, done stays
// false and the other fields keep their defaults.
PostResult post(NoticeFixture& f, const std::string& url, const std::string& body, const std::string& basics = {}) {
    auto* host = engine::GameObject::create(*f.ctx, "host")->addComponent<PostHost>();
    PostResult r;
    host->startTask(ZkInfo::NetWorkUtil::PostJson(
        url, body,
        [&r](bool ok, const std::string& text) {
            r.done = true;
            r.success = ok;
            r.text = text;
        },
        5, basics));
    f.runUntil([&] { return r.done; });
    return r;
}

}  // namespace

TEST_F(NoticeFixture, PostJsonSuccessIs200To298AndFailuresSayTheBodyElseTheErrorElseConnectionError) {
    Feed feed;
    struct Case {
        std::string path;
        bool success;
        std::string text;
    };
    // 298 and 299 lie on either side of the success limit. The empty 503 has neither a body nor a
    // transport error and so reaches the fallback text, while the empty 200 shows that a success
    // may have no text at all.
    const std::vector<Case> cases = {
        {"/answer/200", true, "text of 200"},  {"/answer/298", true, "text of 298"},
        {"/answer/299", false, "text of 299"}, {"/answer/404", false, "text of 404"},
        {"/answer/500", false, "text of 500"}, {"/empty/503", false, "Connection Error"},
        {"/empty/200", true, ""},
    };
    for (const auto& c : cases) {
        auto r = post(*this, feed.url(c.path), "{}");
        ASSERT_TRUE(r.done) << c.path;
        EXPECT_EQ(r.success, c.success) << c.path;
        EXPECT_EQ(r.text, c.text) << c.path;
    }
    // Nothing is expected to listen on port 1, so the connection itself fails and there is no
    // body. The text then has to come from the transport.
    auto refused = post(*this, "http://127.0.0.1:1/", "{}");
    EXPECT_FALSE(refused.success);
    EXPECT_NE(refused.text, "Connection Error") << "the transport's text comes before the fallback";
    EXPECT_FALSE(refused.text.empty());

    // Grows only when the call reports a failure and carries the fallback text, so 1 proves both
    // at once. Calling Answer directly with two empty texts gets there without a server.
    int called = 0;
    ZkInfo::NetWorkUtil::Answer([&](bool ok, const std::string& t) { called += !ok && t == "Connection Error"; }, 0, "", "");
    EXPECT_EQ(called, 1);
}

TEST_F(NoticeFixture, PostJsonSendsTheBodyAsJsonAndBasicOnlyWhenGiven) {
    Feed feed;
    // Text outside ASCII shows that the body is sent byte for byte as UTF-8.
    post(*this, feed.url("/answer/200"), R"({"Lang":"日本語"})");
    EXPECT_EQ(feed.lastBody, R"({"Lang":"日本語"})");
    EXPECT_EQ(feed.lastType, "application/json; charset=UTF-8");
    EXPECT_FALSE(feed.lastHadAuth);
    // The credentials are passed already encoded; PostJson adds just the "Basic " prefix that the
    // next check expects.
    post(*this, feed.url("/answer/200"), "{}", "dXNlcjpwYXNz");
    EXPECT_EQ(feed.lastAuth, "Basic dXNlcjpwYXNz");
}

TEST_F(NoticeFixture, TheStartUpRequestDescribesTheInstallationInOrder) {
    // Its version 3 is what the request has to report as CurrentInfoVer, so it is stored before
    // the manager is started.
    ctx->settings().setString("zkinfo_app_data", kEarlier);
    Feed feed;
    startAgainst(feed.url("/good"));
    // Compares the whole text, so the order of the fields and the lack of spaces count as well as
    // the values.
    EXPECT_EQ(feed.lastBody,
              R"({"ZkAppID":7,"CurrentInfoVer":3,"Lang":"Korean","Device":"Linux","Os":"Test OS 1","AppVer":"0.1.0"})");
}

TEST_F(NoticeFixture, AGoodAnswerIsStoredAndOverlaysTheDefaultsSkippingUnknownLanguages) {
    Feed feed;
    auto o = startAgainst(feed.url("/good"));
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.info.ShareTxt, "From the feed");
    // ShareText puts the address on a line of its own and takes the Android one, although the
    // device calls itself Linux.
    EXPECT_EQ(ZkInfo::manager::ShareText(o.info), "From the feed\nhttps://android.example/5");
    EXPECT_EQ(o.info.ZkAdsGetUrl, "http://127.0.0.1/packs");
    EXPECT_EQ(o.info.DefaultLang, SystemLanguage::Japanese);
    // Klingon is dropped and the other two keep the feed's order.
    EXPECT_EQ(o.info.LangDatas, (std::vector<SystemLanguage>{SystemLanguage::Japanese, SystemLanguage::Korean}));
    ASSERT_TRUE(ZkInfo::manager::Instance()->Data());
    EXPECT_EQ(ZkInfo::manager::Instance()->Data()->InfoVer, 5);

    // A restart with the server gone keeps the stored answer.
    feed.server->stop();
    // The settings are kept, so the stored answer is the one place the feed's text can still come
    // from.
    newContext();
    auto again = startAgainst(feed.url("/good"));
    EXPECT_EQ(again.info.ShareTxt, "From the feed");
}

TEST_F(NoticeFixture, BadAnswersStoreNothingKeepTheEarlierAnswerAndAnswerOnce) {
    Feed feed;
    for (const std::string path : {"/malformed", "/wrong-types", "/missing-field", "/not-object", "/empty", "/299",
                                   "/to-file", "/huge", "/cut", "/slow", "refused"}) {
        SCOPED_TRACE(path);
        // A new context for each reply, so that the manager asks again. The settings carry over,
        // so the earlier answer is written afresh below.
        newContext();
        ctx->settings().setString("zkinfo_app_data", kEarlier);
        auto o = startAgainst(path == "refused" ? std::string("http://127.0.0.1:1/") : feed.url(path));
        EXPECT_EQ(o.calls, 1);
        // Compared as text: even the same answer stored again with other spacing would fail.
        EXPECT_EQ(stored(), kEarlier);
        EXPECT_EQ(o.info.ShareTxt, "Stored");
        // More than one frame passed while the request was open, so it did not block the game
        // loop. This matters most for /slow.
        EXPECT_GT(o.frames, 1) << "frames stopped while the feed was asked";
    }
}

TEST_F(NoticeFixture, WithoutAnAddressNothingIsAskedAndTheDefaultsApply) {
    Feed feed;
    auto o = startAgainst("");
    EXPECT_EQ(o.calls, 1);
    // The server is running and counts requests, so zero means that an empty address stops the
    // request before it is sent.
    EXPECT_EQ(feed.requests, 0);
    EXPECT_EQ(o.info.ShareTxt, "Built in");
    EXPECT_EQ(o.info.LangDatas, (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::Japanese}));
    EXPECT_EQ(stored(), "");
}

TEST_F(NoticeFixture, ADamagedStoredTextReadsAsNoneAndTheNextGoodAnswerReplacesIt) {
    // In turn: text that is not JSON, an object lacking most fields, a JSON value that is no
    // object, and a version above 2147483647, the largest 32-bit integer.
    for (const std::string damaged : {"{not json", R"({"InfoVer":1})", "null", R"({"InfoVer":99999999999})"}) {
        SCOPED_TRACE(damaged);
        newContext();
        ctx->settings().setString("zkinfo_app_data", damaged);
        // Looked at before anything is asked, so it shows how the stored text itself is read.
        EXPECT_FALSE(ZkInfo::manager::Instance()->Data());
        auto o = startAgainst("");
        EXPECT_EQ(o.info.ShareTxt, "Built in");
    }
    Feed feed;
    // The last damaged text is still in the settings here, because newContext keeps them; the good
    // answer has to replace it.
    newContext();
    auto o = startAgainst(feed.url("/good"));
    EXPECT_EQ(o.info.ShareTxt, "From the feed");
    // What is stored has to be readable by the same parser that reads the feed, or a restart would
    // lose it.
    ASSERT_TRUE(ZkInfo::GetData::parse(stored()));
    EXPECT_EQ(ZkInfo::GetData::parse(stored())->InfoVer, 5);
}
