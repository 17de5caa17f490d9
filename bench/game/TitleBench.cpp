// The title while the notice feed is slow: the feed answers after 7 s (under the game's 8 s
// limit), then the promotion packages download and the icons of the studio's other games
// appear. Frames are paced at the game's 40 a second, as a player sees them.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "bench/game/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Device.h"
#include "game/promotion/TitleSceneMiruboAdsIcon.h"
#include "game/promotion/ZKINFO_SETTING.h"
#include "game/scenes/GameDefine.h"
#include "tests/game/promotion/PromotionPackages.h"
#include "tests/net/TestServer.h"

namespace {

constexpr auto kFeedDelay = std::chrono::seconds(7);
constexpr auto kFrame = std::chrono::milliseconds(25);

/// The icons the title shows now.
int titleIcons(engine::Context& ctx) {
    engine::GameObject* row = ctx.find("MiruboAdsIcons");
    auto* icons = row ? row->getComponent<TitleSceneMiruboAdsIcon>() : nullptr;
    if (!icons) return 0;
    nlohmann::json fields;
    icons->dumpFields(fields);
    return fields.value("icons", 0);
}

/// From the title's load until its icons show (or 12 s). The iteration's time is the slowest
/// frame; counters: the slowest after the first, the slowest once the feed has answered, the
/// icons shown and the seconds until they showed.
void BM_TitleSlowestFrameWhileTheFeedAndPackagesLoad(benchmark::State& state) {
    promotion_test::Packages packs;
    nlohmann::json answer = {{"InfoVer", 2},         {"ShareTxt", "Cats from the feed"},
                             {"ShareUrl_Ios", ""},   {"ShareUrl_Android", "https://android.example/cb"},
                             {"DefaultLang", "English"}, {"ZkAdsGetUrl", packs.base()},
                             {"LangDatas", {"English"}}};
    TestServer feed([text = answer.dump()](httplib::Server& s) {
        s.Post("/notice", [text](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(kFeedDelay);
            res.set_content(text, "application/json");
        });
    });
    double slowestAfterFirst = 0, slowestAnswered = 0, iconsAfter = 0;
    int icons = 0;
    engine::Device device;
    device.overrides.networkReachable = true;
    for (auto _ : state) {
        ZkInfo::ZKINFO_SETTING::Reset();
        ZkInfo::ZKINFO_SETTING::SetUrlOverride(feed.url("/notice"));
        bench_game::Game g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), "catnap-title-bench");
        g.ctx.provide<engine::Device>(&device);
        engine::HttpClient http([c = &g.ctx](std::function<void()> f) { c->post(std::move(f)); });
        g.ctx.provide<engine::HttpClient>(&http);
        using clock = std::chrono::steady_clock;
        const auto start = clock::now();  // the title asks the feed as it loads
        g.ctx.scenes().loadImmediately(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::TITLE));
        double slowest = 0;
        slowestAfterFirst = slowestAnswered = 0;
        auto next = start;
        for (int i = 0; (icons = titleIcons(g.ctx)) == 0 && clock::now() - start < std::chrono::seconds(12); ++i) {
            const bool answered = clock::now() - start >= kFeedDelay;
            const double ms = g.frame();
            slowest = std::max(slowest, ms);
            if (i > 0) slowestAfterFirst = std::max(slowestAfterFirst, ms);
            if (answered) slowestAnswered = std::max(slowestAnswered, ms);
            // The game's own pacing: a frame every 25 ms, no race to catch up when far behind.
            next += kFrame;
            const auto now = clock::now();
            if (next < now - std::chrono::milliseconds(250)) next = now;
            std::this_thread::sleep_until(next);
        }
        state.SetIterationTime(slowest / 1000);
        iconsAfter = std::chrono::duration<double>(clock::now() - start).count();
        g.ctx.provide<engine::HttpClient>(nullptr);  // it goes before the scene's objects
        g.ctx.provide<engine::Device>(nullptr);
    }
    ZkInfo::ZKINFO_SETTING::SetUrlOverride(std::nullopt);
    state.counters["slowest_after_first_ms"] = slowestAfterFirst;
    state.counters["slowest_after_answer_ms"] = slowestAnswered;
    state.counters["icons"] = icons;
    state.counters["icons_after_s"] = iconsAfter;
}
BENCHMARK(BM_TitleSlowestFrameWhileTheFeedAndPackagesLoad)
    ->Args({750, 1334})
    ->Args({1080, 2340})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
