/*
 * Drives the promotion manager in a real engine context, with packages fetched over HTTP from a
 * local server. The fixture can start the game again and again on one folder, and the settings
 * file there carries state such as the picture counter across starts. Nothing moves unless frames
 * are run, so tests request something, step frames until it shows up and then look at the view,
 * the reported statuses and the last opened address. The expected game numbers follow from the
 * order of entries in `Packages`.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Context.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Device.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/ImageCodec.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Settings.h"
#include "game/promotion/PackageLoader.h"
#include "game/promotion/ZKINFO_SETTING.h"
#include "game/promotion/ZkAdsManager.h"
#include "game/promotion/interstitialView.h"
#include "tests/game/promotion/PromotionPackages.h"
#include "tests/game/promotion/RestartedGame.h"
#include "tests/net/TestServer.h"

using namespace std::chrono_literals;
using namespace ZkAds;
namespace fs = std::filesystem;
using json = nlohmann::json;

using promotion_test::Packages;
using promotion_test::png;

namespace {

// One call of the status event, kept in order of arrival so that tests can check sequences.
struct Status {
    int appID;
    adsType type;
    adsStatus status;
};

struct AdsFixture : ::testing::Test {
    // The process ID and the test name together keep tests that run side by side out of each
    // other's folder.
    fs::path dir = fs::temp_directory_path() / ("catnap-ads-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::Device device;
    engine::UrlOpener opener{true};
    std::unique_ptr<engine::Context> ctx;
    std::unique_ptr<engine::HttpClient> http;
    std::vector<Status> statuses;
    manager::StatusEvent::Token listening{};
    // Belongs to the current context, so it is valid only until the next `start`, which creates a
    // new one.
    engine::GameObject* layer = nullptr;

    AdsFixture() {
        fs::remove_all(dir);
        fs::create_directories(dir / "ZkInfo");
        std::ofstream(dir / "ZkInfo/InfoData.json")
            << R"({"ShareTxt":"x","ShareUrl_Ios":"","ShareUrl_Android":"","DefaultLang":"English","ZkAdsGetUrl":"","LangDatas":["English"]})";
        // 7 is the number that `Packages` treats as this game. With `GET_URL` empty, the package
        // address has to come from the stored answer that `start` writes.
        std::ofstream(dir / "ZkInfo/Setting.json") << R"({"MY_APP_ID": 7, "GET_URL": ""})";
        device.overrides.language = engine::SystemLanguage::English;
        device.overrides.networkReachable = true;
    }
    ~AdsFixture() override {
        // The order matters. The listener captures this fixture, so it goes first; the HTTP client
        // posts into the context through a raw pointer, so it must end before the context does.
        // The settings object is shared by the process and is reset so that the next test reads
        // its own files.
        manager::OnAdsStatus().remove(listening);
        http.reset();
        ctx.reset();
        ZkInfo::ZKINFO_SETTING::Reset();
        fs::remove_all(dir);
    }
    /// A start of the game whose stored notice answer points at `base`; settings are kept.
    void start(const std::string& base) {
        promotion_test::restartGame(ctx, http, dir, device);
        // The restart made a new context, so the opener has to be provided again each time.
        ctx->provide<engine::UrlOpener>(&opener);
        // The manager learns the package address from here, as if an earlier run had stored the
        // feed's answer. It is written before the manager is first used in this run.
        ctx->settings().setString(
            "zkinfo_app_data",
            json{{"InfoVer", 1}, {"ShareTxt", "x"}, {"ShareUrl_Ios", ""}, {"ShareUrl_Android", ""}, {"DefaultLang", "English"},
                 {"ZkAdsGetUrl", base}, {"LangDatas", {"English"}}}
                .dump());
        statuses.clear();
        // Removing the earlier listener first keeps a second start from recording each status
        // twice.
        manager::OnAdsStatus().remove(listening);
        listening = manager::OnAdsStatus().add([this](int id, adsType t, adsStatus s) { statuses.push_back({id, t, s}); });
        layer = engine::GameObject::create(*ctx, "InterLayer");
        manager::Instance()->setParents(layer, nullptr);
    }
    // Runs up to `most` frames of 25 ms game time. The real sleep of 1 ms gives the HTTP transfers
    // time to finish. Reaching the limit is not reported, so callers check the condition again.
    void frames(const std::function<bool()>& done, int most = 2000) {
        for (int i = 0; i < most && !done(); ++i) {
            ctx->frame(0.025f);
            std::this_thread::sleep_for(1ms);
        }
    }
    // Null while no picture is on screen; it is looked up anew each time because the view comes
    // and goes.
    interstitialView* shown() {
        auto* o = layer->findChild("ZkAdsInterstitial");
        return o ? o->getComponent<interstitialView>() : nullptr;
    }
    /// Asks for the next picture and closes it (opened or not); the app ID shown, or -1.
    int showNext(bool open) {
        std::optional<std::pair<int, bool>> answer;
        const std::size_t before = statuses.size();
        manager::Instance()->showInterstitial([&](int id, bool opened) { answer = {id, opened}; });
        // Waits for a picture or for a new status, so a request that fails ends the wait at once
        // instead of using up all 2000 frames.
        frames([&] { return shown() != nullptr || statuses.size() > before; });
        if (!shown()) return -1;
        if (open) shown()->Open();
        else shown()->Close();
        frames([&] { return answer.has_value(); });
        return answer ? answer->first : -1;
    }
};

}  // namespace

TEST_F(AdsFixture, PicturesRotateSkippingThisGameAndOnesWithoutAStoreAddressAcrossRestarts) {
    Packages packs;
    // The entries are games 7, 1, 2, 3. The first request skips 7 and shows 1; after the restart 2
    // is skipped for lack of an address and 3 is shown; then the count wraps to the start, skips 7
    // again and returns to 1.
    start(packs.base());
    EXPECT_EQ(showNext(true), 1);
    EXPECT_EQ(opener.lastUrl(), "http://127.0.0.1/store/1");
    ASSERT_GE(statuses.size(), 2u);
    EXPECT_EQ(statuses[0].status, adsStatus::open);
    // Opening a picture reports `success` after the `open` of its appearance; closing it unopened
    // reports `close` instead.
    EXPECT_EQ(statuses[1].status, adsStatus::success);
    EXPECT_EQ(statuses[1].appID, 1);

    start(packs.base());  // the counter survives a restart
    EXPECT_EQ(showNext(false), 3);
    EXPECT_EQ(statuses.back().status, adsStatus::close);
    EXPECT_EQ(showNext(false), 1) << "wraps past this game's own picture";
}

TEST_F(AdsFixture, AStoredCounterOutOfRangeStartsAgain) {
    Packages packs;
    // The list has four entries, so valid positions are 0 to 3 and 4 is the first one past the
    // end.
    for (int stored : {-3, 4, 1000}) {
        start(packs.base());
        // The first start supplies settings to write into; the second makes a new manager read the
        // spoiled value. Beginning again at position 0 skips game 7 and shows game 1.
        ctx->settings().setInt("zkads_inter_count", stored);
        start(packs.base());
        EXPECT_EQ(showNext(false), 1) << stored;
    }
}

TEST_F(AdsFixture, ASecondRequestWhileShowingIsAnsweredAtOnceAndChangesNothing) {
    Packages packs;
    start(packs.base());
    manager::Instance()->showInterstitial([](int, bool) {});
    frames([&] { return shown() != nullptr; });
    ASSERT_TRUE(shown());
    // Taken once the first picture is up, so a later change could come only from the second
    // request.
    const int counter = manager::Instance()->interCounter;
    const std::size_t statusCount = statuses.size();
    std::optional<bool> second;
    // No frame runs between this call and the checks, so the answer has to come from within the
    // call.
    manager::Instance()->showInterstitial(3, [&](int, bool opened) { second = opened; });
    EXPECT_EQ(second, false);
    EXPECT_EQ(manager::Instance()->interCounter, counter);
    EXPECT_EQ(statuses.size(), statusCount);
    EXPECT_EQ(layer->children().size(), 1u);
}

TEST_F(AdsFixture, FramesPlayEveryAnimSpeedAndLoop) {
    Packages packs;
    start(packs.base());
    manager::Instance()->showInterstitial(1, nullptr);
    frames([&] { return shown() != nullptr; });
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->frame(), 0u);
    // Half a second per picture is 20 frames of 0.025 s. The 21st makes sure the step has
    // happened; 20 more reach 1.025 s, past the end of the second picture and back at the first.
    for (int i = 0; i < 21; ++i) ctx->frame(0.025f);
    EXPECT_EQ(shown()->frame(), 1u);
    for (int i = 0; i < 20; ++i) ctx->frame(0.025f);
    EXPECT_EQ(shown()->frame(), 0u) << "loops";
}

TEST_F(AdsFixture, ABadPackageShowsNothingAndReportsAnError) {
    struct Case {
        const char* what;
        std::function<void(Packages&)> spoil;
    };
    // The first case changes one bit and keeps the old index, so the digest fails. The others
    // rewrite the index, so the files pass that check and the picture itself has to be refused.
    const std::vector<Case> cases = {
        {"a digest that does not match", [](Packages& p) { p.files["en/zkadsinter/a.png"][20] ^= 1; }},
        {"an oversized picture", [](Packages& p) { p.put("zkadsinter", "a.png", png(2049, 2049)); p.writeIndex(); }},
        {"a broken picture", [](Packages& p) { p.put("zkadsinter", "a.png", "\x89PNG\r\n\x1a\nbroken"); p.writeIndex(); }},
        {"a picture that is not a PNG", [](Packages& p) { p.put("zkadsinter", "a.png", "GIF89a"); p.writeIndex(); }},
    };
    for (const auto& c : cases) {
        Packages packs;
        c.spoil(packs);
        start(packs.base());
        EXPECT_EQ(showNext(true), -1) << c.what;
        ASSERT_FALSE(statuses.empty()) << c.what;
        EXPECT_EQ(statuses.back().status, adsStatus::error) << c.what;
        // Nothing was shown, so no store address may have been opened, even though `showNext` was
        // asked to open it.
        EXPECT_EQ(opener.lastUrl(), "") << c.what;
    }
}

TEST_F(AdsFixture, WithoutAnIndexEveryRequestFailsAtOnce) {
    int dead;
    {
        TestServer gone([](httplib::Server&) {});
        dead = gone.port();
    }
    for (const std::string& base : {"http://127.0.0.1:" + std::to_string(dead) + "/packs/", std::string("")}) {
        start(base);
        // The failure must be known before the requests are made, as the test is about requests
        // that come after it.
        frames([] { return manager::Instance()->initFailed; });
        ASSERT_TRUE(manager::Instance()->initFailed) << base;
        manager::Instance()->showInterstitial(nullptr);
        manager::Instance()->loadIcons([](const zkAdsNativeData&) { ADD_FAILURE() << "icons without content"; });
        ctx->frame(0.025f);
        // Exactly two: one for each request, in the order they were made. The failed start itself
        // reports none.
        ASSERT_EQ(statuses.size(), 2u) << base;
        EXPECT_EQ(statuses[0].status, adsStatus::error);
        EXPECT_EQ(statuses[0].type, adsType::interstitial);
        EXPECT_EQ(statuses[1].type, adsType::wall);
    }
}

TEST_F(AdsFixture, IconsListEveryOtherGameWithAStoreAddress) {
    Packages packs;
    start(packs.base());
    std::optional<zkAdsNativeData> icons;
    manager::Instance()->loadIcons([&](const zkAdsNativeData& d) { icons = d; });
    frames([&] { return icons.has_value(); });
    ASSERT_TRUE(icons);
    std::vector<int> ids;
    for (auto& c : icons->contents) {
        ids.push_back(c.meta.appID);
        EXPECT_TRUE(c.sprite);
    }
    // The wall data lists games 1 to 7 in order. Game 7 is this one and game 2 has no store
    // address; the others keep their order.
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 4, 5, 6}));
}
