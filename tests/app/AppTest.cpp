#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include <nlohmann/json.hpp>

using namespace engine;
namespace fs = std::filesystem;

TEST(AppOptions, ReadsEveryOptionAndRejectsBadOnes) {
    auto o = AppOptions::parse({"--headless", "--dt", "0.025", "--frames", "90", "--screenshot", "10:a.png",
                                "--screenshot", "20:b.png", "--dump", "5:t.json", "--data-dir", "d", "--lang",
                                "Japanese", "--seed", "42", "--now", "2026-12-23T08:30:00", "--pause", "30",
                                "--resume", "40", "--scene", "1", "--size", "375x667"});
    EXPECT_TRUE(o.headless);
    EXPECT_FLOAT_EQ(o.dt, 0.025f);
    EXPECT_EQ(o.frames, 90);
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].frame, 20);
    EXPECT_EQ(o.screenshots[1].path, "b.png");
    EXPECT_EQ(o.dumps.at(0).frame, 5);
    EXPECT_EQ(*o.lang, "Japanese");
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.now->hour, 8);
    EXPECT_EQ(o.pauseFrames, std::vector<long>{30});
    EXPECT_EQ(*o.scene, 1);
    EXPECT_EQ(o.width, 375);

    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},         {"--frames"},          {"--frames", "ten"},       {"--frames", "0"},
        {"--dt", "-1"},      {"--screenshot", "x"}, {"--screenshot", "0:a.png"}, {"--now", "2026-02-31T00:00:00"},
        {"--size", "10x10"}, {"--seed", "-3"},
    };
    for (auto& args : bad) EXPECT_THROW(AppOptions::parse(args), OptionError) << args[0];
    EXPECT_NE(AppOptions::usage("game").find("--screenshot FRAME:PNG"), std::string::npos);
}

TEST(InputScript, CommandsBecomeInputAtTheirFrames) {
    auto s = InputScript::parse(R"(
        # a tap, a drag and a key
        2 tap 10 20
        5 drag 0 0 30 60 3
        9 click screen 100 200
        12 key back
    )");
    Input input;
    auto toScreen = [](Vec2 p) { return Vec2{p.x * 2, 1334 - p.y * 2}; };
    s.apply(2, input, toScreen);
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.getTouch(0).position, Vec2(20, 1294));
    s.apply(3, input, toScreen);
    input.beginFrame();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);

    for (long f = 4; f <= 6; ++f) {
        s.apply(f, input, toScreen);
        input.beginFrame();
    }
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.getTouch(0).position, Vec2(20, 1334 - 40)) << "one third of the way at the first move";
    for (long f = 7; f <= 9; ++f) {
        s.apply(f, input, toScreen);
        input.beginFrame();
    }
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), Vec2(100, 200)) << "screen coordinates are taken as they are";
    s.apply(12, input, toScreen);
    input.beginFrame();
    EXPECT_TRUE(input.backKeyReleased());
    EXPECT_EQ(s.lastFrame(), 12);

    for (const char* bad : {"x tap 1 2", "0 tap 1 2", "3 tap 1", "3 jump 1 2", "3 key home", "3 drag 0 0 1 1 0",
                            "3 tap 1 2 3", "2.5 tap 1 2"})
        EXPECT_THROW(InputScript::parse(bad), std::runtime_error) << bad;
}

namespace {
struct FakeHost : AppHost {
    std::vector<std::string> shots;
    std::optional<bool> osPause;
    void attach(Context&) override {}
    void pollEvents(Input&) override {}
    bool quitRequested() const override { return false; }
    std::optional<bool> takePauseRequest() override { return std::exchange(osPause, std::nullopt); }
    void render(Context&) override {}
    void saveScreenshot(const fs::path& f) override { shots.push_back(f.string()); }
    Vec2 layoutToScreen(Vec2 p) const override { return p; }
    void toggleFullscreen() override {}
};
struct Pauser : Component {
    std::vector<bool>* seen;
    long* updates;
    Pauser(std::vector<bool>* s, long* u) : seen(s), updates(u) {}
    void update() override { ++*updates; }
    void onApplicationPause(bool p) override { seen->push_back(p); }
    std::string typeName() const override { return "Pauser"; }
    void dumpFields(nlohmann::json& j) const override { j["updates"] = *updates; }
};
}  // namespace

TEST(App, HeadlessRunWithAutomation) {
    fs::path dir = fs::temp_directory_path() / ("catnap-app-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<bool> pauses;
    long updates = 0;
    AppOptions o = AppOptions::parse({"--headless", "--frames", "10", "--screenshot", "3:s.png", "--dump",
                                      "4:" + (dir / "t.json").string(), "--pause", "5", "--resume", "7", "--data-dir",
                                      (dir / "data").string(), "--now", "2026-12-23T08:30:00"});
    auto host = std::make_unique<FakeHost>();
    auto* h = host.get();
    App app(o, std::move(host));
    app.setTargetFrameRate(40);
    app.context().scenes().add("only", [&](Context&) { GameObject::create("p")->addComponent<Pauser>(&pauses, &updates); });
    EXPECT_EQ(app.run(0), 0);
    EXPECT_EQ(h->shots, std::vector<std::string>{"s.png"});
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(updates, 8) << "frames 5 and 6 were spent in the background";
    EXPECT_FLOAT_EQ(app.context().time().deltaTime(), 0.025f) << "headless runs step 1 / frame rate";
    EXPECT_EQ(app.context().clock().now().year, 2026);
    std::ifstream dump(dir / "t.json");
    auto tree = nlohmann::json::parse(dump);
    EXPECT_EQ(tree["sceneName"], "only");
    EXPECT_EQ(tree["roots"][0]["components"][0]["type"], "Pauser");
    EXPECT_TRUE(fs::exists(dir / "data"));
    fs::remove_all(dir);
}

TEST(App, APauseWithNoReturnEndsAScriptedRun) {
    AppOptions o = AppOptions::parse({"--headless", "--frames", "100", "--pause", "3"});
    App app(o, std::make_unique<FakeHost>());
    std::vector<bool> pauses;
    long updates = 0;
    app.context().scenes().add("only", [&](Context&) { GameObject::create("p")->addComponent<Pauser>(&pauses, &updates); });
    app.run(0);
    EXPECT_EQ(pauses, std::vector<bool>{true});
    EXPECT_EQ(updates, 2);
}
