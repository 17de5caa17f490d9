/*
 * Drives the advertisement clients against a simulated network, with time moved on by hand in
 * frames and seconds. A client test builds an AdWorld, often with changed settings, calls a
 * client, steps time until the network has answered, then checks the recorded events, the
 * callbacks and the overlay on screen. An answer goes through a queue and is raised on the main
 * thread a frame after it falls due, so the waits leave room for that frame. The rewarded video
 * and the interstitial are linked: when no video can be had, an interstitial is shown in its
 * place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>

#include "AdFixture.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonReader.h"
#include "game/mediation/AdmobBannerClient.h"
#include "game/mediation/AdmobCantShowVideoClient.h"
#include "game/mediation/AdmobEventExecuter.h"
#include "game/mediation/AdmobInterstitialClient.h"
#include "game/mediation/AdmobNativeAdsClientBase.h"
#include "game/mediation/AdmobRewardBasedVideoClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mediation/MiruboNativeAdsObj.h"

using namespace adtest;
using namespace Mirubo::Mediation;
using engine::ads::AdKind;

namespace {
// The facade hands out interfaces, while the tests need the concrete clients for their events and
// state. The cast result is dereferenced at once, so these helpers require a world whose clients
// are of exactly these kinds.
AdmobInterstitialClient& interstitialOf(AdWorld& w) { return *dynamic_cast<AdmobInterstitialClient*>(w.ads().interstitial()); }
AdmobRewardBasedVideoClient& videoOf(AdWorld& w) { return *dynamic_cast<AdmobRewardBasedVideoClient*>(w.ads().rewardBasedVideo()); }
// Looked up by component type on the clients object, because the tests read its IsStartLoadOtherAd
// flag directly.
AdmobCantShowVideoClient& fallbackOf(AdWorld& w) { return *w.ads().clients()->getComponent<AdmobCantShowVideoClient>(); }
}  // namespace

// Follows one interstitial from fetch to close and checks when each event is raised. A frame is
// 0.025 s (19 frames make 0.475 s), so an answer due at 0.5 s lands in frame 20 and its handlers
// run in frame 21.
TEST(AdHandOver, NetworkEventsRunOnTheMainThreadInTheirOrderAFrameAfterTheyFellDue) {
    AdWorld w;
    auto& inter = interstitialOf(w);
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    // These handlers note the thread and the recorders below note the names. Both hang on the same
    // events, so a complete event list also shows that thread ids were collected for the last
    // check.
    for (auto* e : {&inter.OnAdLoaded, &inter.OnAdOpening, &inter.OnAdClosed})
        e->add([&] { threads.push_back(std::this_thread::get_id()); });
    w.record(inter.OnAdLoaded, "loaded");
    w.record(inter.OnAdOpening, "opening");
    w.record(inter.OnAdClosed, "closed");
    inter.LoadAd();
    w.frames(19);  // 0.475 s: not due yet
    EXPECT_TRUE(w.events.empty());
    w.frames(1);  // due in this frame, run in the next
    EXPECT_TRUE(w.events.empty());
    // A filled queue tells an answer that waits for its hand-over from one that has not come yet.
    EXPECT_FALSE(w.ads().clients()->getComponent<AdmobEventExecuter>()->queue()->empty());
    w.frames(1);
    EXPECT_EQ(w.events, (std::vector<std::string>{"loaded"}));
    // A null callback is accepted: the advertisement shows and its close calls nobody back.
    inter.ShowInterstitial(nullptr);
    ASSERT_TRUE(w.overlay());
    // Opening and closing pass through the queue too, so both the show and the close are followed
    // by two frames before anything is checked.
    w.frames(2);
    w.overlay()->Close();
    w.frames(2);
    EXPECT_EQ(w.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    for (auto id : threads) EXPECT_EQ(id, mainThread);
}

// One client goes through two rounds, so the counts build on each other. A request count of 2
// after the first close also shows that the early show, made while a fetch was running, did not
// start another fetch.
TEST(AdmobInterstitialClient, ShowsCallsBackAtTheCloseAndFetchesAgainAndAShowWithNoneLoadedWaitsForTheNextClose) {
    AdWorld w;
    auto& inter = interstitialOf(w);
    auto* screen = engine::GameObject::create(w.ctx, "Screen");
    int starts = 0, ends = 0, first = 0, second = 0;
    // Registered before the fetch, so LoadAd itself calls the start action and the arrival of the
    // advertisement calls the end action.
    inter.AddLoader(std::make_shared<LoadingExecutorActions>(screen, [&] { ++starts; }, [&] { ++ends; }));
    inter.LoadAd();
    EXPECT_EQ(starts, 1) << "the screen's indicator shows while it is fetched";
    // Asked before it came: nothing shows, the callback waits for the next close.
    inter.ShowInterstitial(IInterstitialClient::CallBack(screen, [&] { ++first; }));
    EXPECT_FALSE(w.overlay());
    w.seconds(1);
    EXPECT_TRUE(inter.IsLoaded());
    EXPECT_EQ(ends, 1);
    inter.ShowInterstitial(IInterstitialClient::CallBack(screen, [&] { ++second; }));
    ASSERT_TRUE(w.overlay());
    EXPECT_FALSE(inter.IsLoaded()) << "an advertisement shows once";
    w.overlay()->Close();
    w.frames(2);
    EXPECT_EQ(first, 0) << "the later show's callback replaced it";
    EXPECT_EQ(second, 1);
    EXPECT_EQ(w.network->requests(AdKind::Interstitial), 2) << "fetched again after the close";
    w.seconds(1);
    EXPECT_TRUE(inter.IsLoaded());

    // A screen that went before the close is not called back.
    auto* gone = engine::GameObject::create(w.ctx, "Gone");
    int goneCalls = 0;
    // Uses the advertisement fetched after the first close. The callback is bound to its screen
    // object, so destroying that object has to silence it even though the advertisement is already
    // open.
    inter.ShowInterstitial(IInterstitialClient::CallBack(gone, [&] { ++goneCalls; }));
    w.ctx.destroyImmediate(gone);
    w.overlay()->Close();
    w.frames(2);
    EXPECT_EQ(goneCalls, 0);
}

// The request count goes 1 for LoadAd, 2 after the first return to the foreground, 3 after the
// second, and stays at 3 after the last return because an advertisement is loaded by then.
TEST(AdmobInterstitialClient, BackInTheForegroundAnAdvertisementStillFetchingIsAskedForAgain) {
    auto s = quickSettings();
    // Without an answer the client stays in its fetching state, which is the state a return to the
    // foreground has to renew.
    s[AdKind::Interstitial].neverAnswers = true;
    AdWorld w(s);
    auto& inter = interstitialOf(w);
    inter.LoadAd();
    w.frames(5);
    w.ctx.broadcastPause(true);
    w.ctx.broadcastPause(false);
    EXPECT_EQ(w.network->requests(AdKind::Interstitial), 2);
    // Once one is loaded, coming back asks for nothing.
    w.network->settings()[AdKind::Interstitial].neverAnswers = false;
    // This return makes the third request, the first one under the changed setting, and it is
    // answered within the second that follows.
    w.ctx.broadcastPause(false);
    w.seconds(1);
    ASSERT_TRUE(inter.IsLoaded());
    w.ctx.broadcastPause(true);
    w.ctx.broadcastPause(false);
    EXPECT_EQ(w.network->requests(AdKind::Interstitial), 3);
}

// --- the rewarded video and its fallback -------------------------------------------------

namespace {

// Bundles the video client, a screen that asks for videos and what came back. Read answers and
// reward together: 0 answers means no callback yet, 1 answer with an empty reward means the video
// closed unrewarded.
struct VideoRun {
    AdWorld& w;
    AdmobRewardBasedVideoClient& video;
    int answers = 0;
    std::optional<MiruboReward> reward;
    engine::GameObject* screen;

    // The recorders are attached here, before a test calls LoadAd, so no event of the first fetch
    // is missed.
    explicit VideoRun(AdWorld& world)
        : w(world), video(videoOf(world)), screen(engine::GameObject::create(world.ctx, "Board")) {
        w.record(video.OnAdOpening, "opening");
        w.record(video.OnAdStarted, "started");
        w.record(video.OnAdRewarded, "rewarded");
        w.record(video.OnAdClosed, "closed");
        w.record(video.OnCantLoadAds, "cantLoad");
        w.record(video.OnCancelCantLoadAds, "cancelCantLoad");
    }
    // The callback captures this, so the VideoRun has to stay alive for as long as it may be
    // called. Every ask shares one counter, so a replaced callback that still ran would push
    // answers past 1.
    void ask() {
        video.ShowRewardBasedVideoAd(IRewardBasedVideoAdClient::CallBack(screen, [this](std::optional<MiruboReward> r) {
            ++answers;
            reward = r;
        }));
    }
};

// One scenario. setUp changes the settings before the world is built from them; play runs after
// LoadAd, so its times count from the first fetch. play returns void, which the ASSERT macros used
// inside it need.
struct VideoCase {
    const char* name;
    std::function<void(engine::ads::AdNetworkSettings&)> setUp;
    std::function<void(VideoRun&)> play;
};

}  // namespace

TEST(AdmobRewardBasedVideoClient, TheVideoAndItsFallbackInEveryOrderTheyCanHappen) {
    using S = engine::ads::AdNetworkSettings;
    const VideoCase cases[] = {
        {"asked while none is loaded: the callback waits and nothing is raised",
         [](S& s) { s[AdKind::RewardedVideo].minSeconds = s[AdKind::RewardedVideo].maxSeconds = 3; },
         [](VideoRun& r) {
             // The fetch takes 3 s and has only just begun, so all the client can do is keep the
             // callback.
             r.ask();
             r.w.frames(5);
             EXPECT_FALSE(r.w.overlay());
             EXPECT_TRUE(r.video.hasCallBack());
             EXPECT_EQ(r.answers, 0);
             EXPECT_TRUE(r.w.events.empty());
             // About 3.1 s have passed after this, so the video is there, but the waiting callback
             // alone does not open it. The second ask does.
             r.w.seconds(3);
             ASSERT_TRUE(r.video.IsLoaded());
             r.ask();
             ASSERT_TRUE(r.w.overlay());
             // Long enough for the video to reach its reward and close by itself; nothing calls
             // Close here. answers is 1 and not 2 because the second ask replaced the first
             // callback.
             r.w.seconds(2.2f);
             EXPECT_EQ(r.answers, 1);
             ASSERT_TRUE(r.reward);
             EXPECT_EQ(r.reward->Type, "coin");
             EXPECT_EQ(r.reward->Amount, 3);
             EXPECT_EQ(r.w.events, (std::vector<std::string>{"opening", "started", "rewarded", "closed"}));
         }},
        {"closed before the reward: the callback gets nothing",
         [](S&) {},
         [](VideoRun& r) {
             r.w.seconds(1);
             r.ask();
             // A second into the video the overlay is still open and the reward has not been
             // reached, so the close that follows counts as an early one.
             r.w.seconds(1);
             ASSERT_TRUE(r.w.overlay());
             r.w.overlay()->Close();
             r.w.frames(2);
             EXPECT_EQ(r.answers, 1);
             EXPECT_FALSE(r.reward);
             EXPECT_EQ(r.w.count("rewarded"), 0);
             EXPECT_EQ(r.w.count("closed"), 1);
             EXPECT_EQ(r.w.network->requests(AdKind::RewardedVideo), 2) << "the next one is fetched";
         }},
        {"timed out, then an interstitial stands in and rewards Reowrd 1",
         [](S& s) { s[AdKind::RewardedVideo].neverAnswers = true; },
         [](VideoRun& r) {
             // 14.9 s is just inside the 15 s wait and the next step, to 15.1 s, is just past it.
             r.w.seconds(14.9f);
             EXPECT_EQ(r.w.count("cantLoad"), 0);
             r.w.seconds(0.2f);
             EXPECT_EQ(r.w.count("cantLoad"), 1);
             // Giving up on the video only starts the fetch of an interstitial. The fallback is
             // armed when that one arrives, here within the next second.
             EXPECT_FALSE(r.video.fallbackArmed()) << "no interstitial yet";
             r.w.seconds(1);
             ASSERT_TRUE(r.video.fallbackArmed());
             r.ask();
             ASSERT_TRUE(r.w.overlay()) << "the interstitial shows";
             EXPECT_FALSE(r.w.overlay()->isVideo());
             r.w.frames(2);
             r.w.overlay()->Close();
             r.w.frames(2);
             EXPECT_EQ(r.answers, 1);
             ASSERT_TRUE(r.reward);
             EXPECT_EQ(r.reward->Type, "Reowrd");
             EXPECT_EQ(r.reward->Amount, 1);
             EXPECT_EQ(r.w.count("opening"), 1);
             EXPECT_EQ(r.w.count("started"), 1);
             EXPECT_EQ(r.w.count("rewarded"), 1);
             EXPECT_EQ(r.w.count("closed"), 1);
             EXPECT_FALSE(r.video.IsCantLoadVideo);
             EXPECT_TRUE(r.video.IsNowLoading) << "videos are fetched again";
         }},
        {"timed out and asked before the fallback has an interstitial: nothing is raised, the callback waits",
         [](S& s) {
             s[AdKind::RewardedVideo].neverAnswers = true;
             s[AdKind::Interstitial].minSeconds = s[AdKind::Interstitial].maxSeconds = 5;
         },
         [](VideoRun& r) {
             // The video is given up at 15 s and the interstitial takes 5 s more, so at 15.5 s the
             // fallback is running with nothing to show.
             r.w.seconds(15.5f);
             ASSERT_EQ(r.w.count("cantLoad"), 1);
             r.ask();
             r.w.frames(3);
             EXPECT_FALSE(r.w.overlay());
             EXPECT_EQ(r.w.count("opening") + r.w.count("started"), 0);
             EXPECT_TRUE(r.video.hasCallBack());
             EXPECT_TRUE(r.video.IsCantLoadVideo);
         }},
        {"a video that comes while the fallback waits stops it",
         [](S& s) {
             s[AdKind::RewardedVideo].minSeconds = s[AdKind::RewardedVideo].maxSeconds = 16;
             s[AdKind::Interstitial].minSeconds = s[AdKind::Interstitial].maxSeconds = 5;
         },
         [](VideoRun& r) {
             // The video takes 16 s, one more than the wait allows. It therefore arrives after the
             // fallback has started and about 4 s before the interstitial.
             r.w.seconds(15.5f);
             ASSERT_TRUE(fallbackOf(r.w).IsStartLoadOtherAd);
             r.w.seconds(1);
             EXPECT_EQ(r.w.count("cancelCantLoad"), 1);
             EXPECT_FALSE(fallbackOf(r.w).IsStartLoadOtherAd);
             EXPECT_FALSE(r.video.IsCantLoadVideo);
             EXPECT_TRUE(r.video.IsLoaded());
             // Runs on to 21.5 s, past the interstitial's arrival at about 20 s. That late result
             // must not bring the cancelled fallback back.
             r.w.seconds(5);
             EXPECT_FALSE(r.video.fallbackArmed()) << "the interstitial that came later arms nothing";
         }},
        {"no interstitial within 10 s either: back to fetching videos",
         [](S& s) {
             s[AdKind::RewardedVideo].neverAnswers = true;
             s[AdKind::Interstitial].neverAnswers = true;
         },
         [](VideoRun& r) {
             r.w.seconds(15.5f);
             ASSERT_TRUE(fallbackOf(r.w).IsStartLoadOtherAd);
             // The fallback starts at about 15 s, so its 10 s run out at about 25 s. The checks
             // stand at 24.8 s and 25.3 s, one on either side.
             r.w.seconds(9.3f);
             EXPECT_TRUE(fallbackOf(r.w).IsStartLoadOtherAd);
             r.w.seconds(0.5f);
             EXPECT_FALSE(fallbackOf(r.w).IsStartLoadOtherAd);
             EXPECT_FALSE(r.video.IsCantLoadVideo);
             EXPECT_TRUE(r.video.IsNowLoading);
             // One request is the first fetch and the other follows the fallback's end; the
             // fallback's own wait adds none.
             EXPECT_EQ(r.w.network->requests(AdKind::RewardedVideo), 2);
         }},
        {"a failed fetch hands over to the fallback at once",
         [](S& s) { s[AdKind::RewardedVideo].fillRate = 0; },
         [](VideoRun& r) {
             // 0.6 s is far short of the 15 s limit, so the hand-over is caused by the refused
             // request and not by the timer.
             r.w.seconds(0.6f);
             EXPECT_EQ(r.w.count("cantLoad"), 1);
             EXPECT_TRUE(r.video.IsCantLoadVideo);
             r.w.seconds(1);
             EXPECT_TRUE(r.video.fallbackArmed());
         }},
    };
    // New settings, a new world and a new run for each case keep state from leaking between them.
    // A failed ASSERT inside play leaves only that lambda, so the later cases still run, and the
    // trace names the one that failed.
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = quickSettings();
        c.setUp(s);
        AdWorld w(s);
        VideoRun r(w);
        r.video.LoadAd();
        c.play(r);
    }
}

// The screen is destroyed while its video is open. The client has to finish its own sequence of
// events and drop only the callback bound to the destroyed object.
TEST(AdmobRewardBasedVideoClient, ABoardThatWentBeforeTheVideoClosedIsNotCalledBack) {
    AdWorld w;
    VideoRun r(w);
    r.video.LoadAd();
    w.seconds(1);
    r.ask();
    w.ctx.destroyImmediate(r.screen);
    w.seconds(2.2f);
    EXPECT_EQ(r.answers, 0);
    EXPECT_EQ(w.count("closed"), 1) << "the close is still raised for the sound";
}

// --- native advertisements ------------------------------------------------------------

TEST(AdmobNativeAdsClient, AViewTheNetworkRefusesIsHiddenAndFetchedAgainAfterEightSeconds) {
    auto s = quickSettings();
    // One refused part is enough to make the whole view unusable.
    s.failingRegistrations = {engine::ads::NativePart::Icon};
    AdWorld w(s);
    auto* native = dynamic_cast<AdmobNativeAdsClientBase*>(w.ads().nativeAds1());
    ASSERT_NE(native, nullptr);
    auto* parent = engine::GameObject::create(w.ctx, "Parent");
    // Nothing is loaded yet, so this call starts the fetch. The second call, with the
    // advertisement there, must leave the refused view hidden and not show it just because a
    // screen asks again.
    native->LoadObj(parent);
    w.seconds(0.6f);
    ASSERT_TRUE(native->IsLoaded());
    native->LoadObj(parent);
    ASSERT_TRUE(native->view());
    EXPECT_FALSE(native->view()->gameObject()->activeSelf()) << "hidden";
    EXPECT_TRUE(native->reloadWaiting());
    // Checked at 7.6 s and again at 8.0 s after the refusal: the retry must not come early and
    // must have been made by then.
    w.seconds(7.6f);
    EXPECT_EQ(native->requests(), 1);
    w.seconds(0.4f);
    EXPECT_EQ(native->requests(), 2);

    // A network that accepts every part: the next one shows.
    w.network->settings().failingRegistrations.clear();
    w.seconds(1);
    native->LoadObj(parent);
    EXPECT_TRUE(native->view()->gameObject()->activeSelf());
    EXPECT_EQ(native->view()->HeadlineTextRender->text, s.creatives.headline);
    int images = 0;
    // Counts only active image objects, so image slots that the creatives do not fill have to be
    // hidden.
    for (auto* img : native->view()->ImageRenderObjects) images += img->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(images, static_cast<int>(s.creatives.nativeImages.size()));

    // The keyboard's focus never lands on the advertisement inside the game's dialog.
    engine::GameObject* headline = native->view()->HeadlineTextRender->gameObject();
    auto* press = headline->getComponent<engine::Button>();
    ASSERT_NE(press, nullptr) << "the headline is a registered, clickable part";
    EXPECT_FALSE(press->keyFocus);
}

// The view is a child of the screen that asked, so it is destroyed with that screen. The client
// must then report no view instead of a dangling one, and show the advertisement under the next
// parent at once: no time passes between LoadObj(next) and its checks.
TEST(AdmobNativeAdsClient, AParentThatWentLeavesNoViewUntilTheNextParent) {
    AdWorld w;
    auto* native = dynamic_cast<AdmobNativeAdsClientBase*>(w.ads().nativeAds2());
    ASSERT_NE(native, nullptr);
    auto* menu = engine::GameObject::create(w.ctx, "Menu");
    native->LoadObj(menu);  // asks for it; the view comes with the advertisement
    w.seconds(1);
    ASSERT_TRUE(native->view());
    EXPECT_EQ(native->view()->gameObject()->parent(), menu);
    w.ctx.destroyImmediate(menu);
    EXPECT_FALSE(native->view());
    auto* next = engine::GameObject::create(w.ctx, "NextMenu");
    native->LoadObj(next);
    ASSERT_TRUE(native->view());
    EXPECT_EQ(native->view()->gameObject()->parent(), next);
    EXPECT_TRUE(native->view()->gameObject()->activeSelf());
}

TEST(AdmobBannerClient, AFailedBannerIsDestroyedOnTheMainThreadAndTheNextLoadMakesANewOne) {
    auto s = quickSettings();
    s[AdKind::Banner].fillRate = 0;
    AdWorld w(s);
    auto& banner = *dynamic_cast<AdmobBannerClient*>(w.ads().banner());
    std::string failure;
    banner.OnAdFailedToLoad.add([&](std::string m) { failure = m; });
    banner.LoadAd();
    // The view is made with the request and not with the answer, so a failed request has a view to
    // remove.
    EXPECT_TRUE(banner.hasView());
    w.seconds(1);
    EXPECT_EQ(failure, "No fill");
    EXPECT_FALSE(banner.hasView());
    EXPECT_FALSE(w.ctx.find("BannerView")) << "its strip went with it";
    // The same client has to recover: only the network's setting changes before the second LoadAd.
    w.network->settings()[AdKind::Banner].fillRate = 1;
    banner.LoadAd();
    w.seconds(1);
    auto* strip = w.ctx.find("BannerView");
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->activeSelf());
    banner.HideBannerView();
    // Hiding deactivates the strip without destroying it, so the pointer stays valid and showing
    // it again brings back the same object.
    EXPECT_FALSE(strip->activeSelf());
    banner.ShowBannerView();
    EXPECT_TRUE(strip->activeSelf());
}

TEST(AdNetworkSettings, TheVideoShortcutAndTheSettingsRecordAreReadOrRefusedWithTheirField) {
    struct Shortcut {
        const char* value;
        bool neverAnswers, rewards, error;
    };
    // Null and ready leave the defaults as they are. The last value differs from ready only by a
    // capital and a trailing space; values are matched exactly, so it logs an error and changes
    // nothing.
    for (const Shortcut& c : {Shortcut{nullptr, false, true, false}, Shortcut{"ready", false, true, false},
                              Shortcut{"loading", true, true, false}, Shortcut{"no-reward", false, false, false},
                              Shortcut{"Ready ", false, true, true}}) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        // Made anew for each value and before the call, so an error logged for an earlier value
        // cannot satisfy this check.
        engine::LogCapture log;
        engine::ads::AdNetworkSettings s;
        s.applyVideoShortcut(c.value);
        EXPECT_EQ(s[AdKind::RewardedVideo].neverAnswers, c.neverAnswers);
        EXPECT_EQ(s.videoRewards, c.rewards);
        EXPECT_EQ(log.contains("CATNAP_REWARDED_VIDEO", engine::LogLevel::Error), c.error);
    }
    struct Record {
        const char* json;
        const char* field;  // null: read
    };
    // A refusal carries the path of the offending value, with list elements given by index. A
    // minimum of 3 over a maximum of 1 is reported at the group, since neither number is wrong by
    // itself.
    for (const Record& c : {Record{R"({"native": {"fillRate": 0.5}, "failingRegistrations": ["icon"]})", nullptr},
                            Record{R"({"interstitial": {"fillRate": 2}})", "/interstitial/fillRate"},
                            Record{R"({"banner": {"minSeconds": 3, "maxSeconds": 1}})", "/banner"},
                            Record{R"({"failingRegistrations": ["logo"]})", "/failingRegistrations/0"},
                            Record{R"({"reward": {"type": 1, "amount": 1}})", "/reward/type"}}) {
        SCOPED_TRACE(c.json);
        const auto data = nlohmann::json::parse(c.json);
        if (!c.field) {
            auto s = engine::ads::AdNetworkSettings::read(engine::JsonReader(data));
            EXPECT_FLOAT_EQ(s[AdKind::Native].fillRate, 0.5f);
            EXPECT_EQ(s.failingRegistrations.count(engine::ads::NativePart::Icon), 1u);
            continue;
        }
        try {
            // Has to throw, so reaching the next statement is the failure and the returned
            // settings are dropped.
            engine::ads::AdNetworkSettings::read(engine::JsonReader(data));
            ADD_FAILURE() << "read";
        } catch (const engine::JsonShapeError& e) {
            EXPECT_EQ(e.field(), c.field);
        }
    }
}
