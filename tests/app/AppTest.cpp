/*
 * Covers the way from command line to finished headless run: option parsing, scripted input, and
 * the App loop with its screenshots, dumps and background pauses. A script turns commands into
 * events for numbered frames; apply hands one frame's events to Input, and beginFrame then makes
 * them visible to queries. The App tests run the real loop against a fake host and judge it by its
 * exit code, its log and what a small component recorded. Frames count from 1 throughout.
 */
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
    // A repeated output option adds to the list in the order given, rather than replacing the
    // earlier one.
    EXPECT_EQ(o.screenshots[1].frame, 20);
    EXPECT_EQ(o.screenshots[1].path, "b.png");
    EXPECT_EQ(o.dumps.at(0).frame, 5);
    EXPECT_EQ(*o.lang, "Japanese");
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.now->hour, 8);
    EXPECT_EQ(o.pauseFrames, std::vector<long>{30});
    EXPECT_EQ(*o.scene, 1);
    EXPECT_EQ(o.width, 375);

    // Besides malformed numbers, these break rules of range and relation: a day that is not in the
    // calendar, a language in the wrong case, a resume with no pause or not later than it, and an
    // output past the last frame. The last row puts --dump before --frames, so that check has to
    // wait until both are read.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},         {"--frames"},          {"--frames", "ten"},       {"--frames", "0"},
        {"--dt", "-1"},      {"--screenshot", "x"}, {"--screenshot", "0:a.png"}, {"--now", "2026-02-31T00:00:00"},
        {"--size", "10x10"}, {"--seed", "-3"},      {"--lang", "Klingon"},     {"--lang", "english"},
        {"--pause", "0"},    {"--pause", "-5"},     {"--resume", "4"},         {"--pause", "9", "--resume", "9"},
        {"--frames", "10", "--screenshot", "11:a.png"}, {"--dump", "50:t.json", "--frames", "49"},
    };
    for (auto& args : bad) EXPECT_THROW(AppOptions::parse(args), OptionError) << args[0] << " " << args.back();
    // Whatever languages() lists must be accepted back by parse under exactly that spelling.
    for (const auto& lang : AppOptions::languages()) EXPECT_EQ(*AppOptions::parse({"--lang", lang}).lang, lang);
    EXPECT_NO_THROW(AppOptions::parse({"--frames", "10", "--dump", "10:t.json", "--pause", "3", "--resume", "4"}))
        << "an output on the last frame is written";

    try {
        // The message quotes the value it refuses, so 100001 characters of input must not make an
        // error of that length.
        AppOptions::parse({"--frames", std::string(100000, '9') + "x"});
        ADD_FAILURE() << "a bad number was taken";
    } catch (const OptionError& e) {
        EXPECT_LT(std::string(e.what()).size(), 120u) << "the huge value is echoed cut short";
    }
    try {
        // Escape bytes in a quoted value would act on the terminal that shows the message, here
        // clearing it and turning the text red.
        AppOptions::parse({"--lang", "\x1b[2J\x1b[31mEnglish"});
        ADD_FAILURE() << "a language with escapes was taken";
    } catch (const OptionError& e) {
        EXPECT_EQ(std::string(e.what()).find('\x1b'), std::string::npos) << "no terminal escapes echoed";
    }
    EXPECT_NE(AppOptions::usage("game").find("--screenshot FRAME:PNG"), std::string::npos);
}

TEST(InputScript, CommandsBecomeInputAtTheirFrames) {
    // The tap goes down on frame 2 and up on 3. The drag goes down on 5, moves on 6, 7 and 8, and
    // lifts on 9, the frame on which the click presses.
    auto s = InputScript::parse(R"(
        # a tap, a drag and a key
        2 tap 10 20
        5 drag 0 0 30 60 3
        9 click screen 100 200
        12 key back
    )");
    Input input;
    // Doubles the layout point and flips y, so the tap at (10, 20) becomes (20, 1334 - 40) = (20,
    // 1294).
    auto toScreen = [](Vec2 p) { return Vec2{p.x * 2, 1334 - p.y * 2}; };
    // Events applied here show up in the queries only after beginFrame, so the two calls go in
    // this order on each frame.
    s.apply(2, input, toScreen);
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.getTouch(0).position, Vec2(20, 1294));
    s.apply(3, input, toScreen);
    input.beginFrame();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);

    // Steps through the frames one by one, since apply delivers only the frame it is given. Frame
    // 6 is the first move: a third of (30, 60) is (10, 20), which maps to (20, 1294).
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
    // The back key is a single release with nothing on the frame after, unlike a tap, whose
    // release adds one frame.
    EXPECT_EQ(s.lastFrame(), 12);

    // The 11 characters before the dashes push the line over the limit.
    const std::string longLine = "3 tap 1 2 #" + std::string(InputScript::kMaxLineLength, '-');
    // Covers bad frame numbers, missing or surplus arguments, unknown names, non-finite or
    // oversized coordinates and durations that are fractional or too long. A drag of 10001 frames
    // is refused, while the overlap test below uses 10000. longLine goes in as a C string so that
    // the list has one element type.
    for (const std::string bad : {"x tap 1 2", "0 tap 1 2", "3 tap 1", "3 jump 1 2", "3 key home", "3 drag 0 0 1 1 0",
                                  "3 tap 1 2 3", "2.5 tap 1 2", "-1 tap 1 2", "100000001 tap 1 2",
                                  "99999999999999999999 tap 1 2", "3 tap nan 2", "3 tap 1 inf", "3 tap 1e39 2",
                                  "3 tap 100001 2", "3 down 1 2 10", "3 down 1 2 -1", "3 move 1 2 1.5",
                                  "3 drag 0 0 1 1 10001", "3 drag 0 0 1 1 2.5", "3 drag 0 0 inf 1 5", "3 key 4",
                                  "3 key enter 0", "3 key enter 2 3", "3 key", "3 pad x", "3 pad enter", "3 pad",
                                  "3 pad a 10001", longLine.c_str()})
        EXPECT_THROW(InputScript::parse(bad), std::runtime_error) << bad.substr(0, 40);
    try {
        // Blank and comment lines count too, so the reported number matches what an editor shows.
        InputScript::parse("1 tap 1 2\n\n# fine so far\n4 tap 1 nan\n");
        ADD_FAILURE() << "a non-finite coordinate was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("line 4"), std::string::npos) << e.what();
    }
}

TEST(InputScript, KeysAndControllerButtonsPressAndRelease) {
    // Without a duration a key is down for one frame: tab goes down on 1 and up on 2. Right is
    // held for four, down on 3 and up on 7.
    auto s = InputScript::parse("1 key tab\n1 key 2\n3 key right 4\n3 pad a\n4 pad b\n5 pad unplug\n6 pad lb\n");
    Input input;
    auto step = [&](long f) {
        // No command here has a position, so an empty mapping will do.
        s.apply(f, input, {});
        input.beginFrame(0.025f);
    };
    step(1);
    EXPECT_TRUE(input.getKeyDown(Key::Tab));
    EXPECT_TRUE(input.getKeyDown(Key::Num2));
    EXPECT_FALSE(input.lastKeyFromPad());
    step(2);
    EXPECT_FALSE(input.getKey(Key::Tab)) << "released the frame after";
    step(3);
    EXPECT_TRUE(input.getKeyDown(Key::Right));
    EXPECT_TRUE(input.getKeyDown(Key::Enter)) << "A presses as Enter";
    // Right and A are both pressed on frame 3; the pad's line comes later in the script, so its
    // press is the last one.
    EXPECT_TRUE(input.lastKeyFromPad());
    step(4);
    EXPECT_TRUE(input.getKey(Key::Right)) << "held for four frames";
    EXPECT_TRUE(input.backKeyReleased()) << "B is the back key";
    step(5);
    EXPECT_TRUE(input.padRemoved());
    step(6);
    EXPECT_TRUE(input.getKeyDown(Key::BackTab)) << "the left shoulder picks the piece before";
    step(7);
    EXPECT_FALSE(input.getKey(Key::Right));
    EXPECT_EQ(s.lastFrame(), 7);
}

TEST(InputScript, DragsAreWorkedOutAtTheirFramesInLineOrder) {
    // Two long drags that overlap, and a tap on the frame one of them moves.
    auto s = InputScript::parse("10 drag 0 0 100 0 10000\n5000 tap 7 7\n20 drag screen 0 0 0 50 5\n");
    // A drag of n moves makes n + 2 events, one down and one up around them; a tap makes two.
    EXPECT_EQ(s.size(), 10002u + 2u + 7u);
    // Down on 10, moves on 11 to 10010, up on the frame after.
    EXPECT_EQ(s.lastFrame(), 10011);
    using K = ScriptEvent::Kind;
    // The kinds are listed in script line order, whichever command started first. On frame 5000
    // the long drag is at move 4990 of 10000, hence x = 49.9, and comes before the tap's down.
    struct Case {
        long frame;
        std::vector<K> kinds;
        Vec2 firstPos;
    } cases[] = {
        {9, {}, {}},
        {10, {K::TouchDown}, {0, 0}},
        {20, {K::TouchMove, K::TouchDown}, {0.1f, 0}},
        {5000, {K::TouchMove, K::TouchDown}, {49.9f, 0}},
        {5001, {K::TouchMove, K::TouchUp}, {49.91f, 0}},
        {10010, {K::TouchMove}, {100, 0}},
        {10011, {K::TouchUp}, {100, 0}},
        {10012, {}, {}},
    };
    for (const Case& c : cases) {
        auto events = s.at(c.frame);
        std::vector<K> kinds;
        for (auto& e : events) kinds.push_back(e.kind);
        EXPECT_EQ(kinds, c.kinds) << "frame " << c.frame;
        if (!events.empty()) {
            EXPECT_NEAR(events[0].pos.x, c.firstPos.x, 1e-3f) << "frame " << c.frame;
            EXPECT_FALSE(events[0].screen);
        }
    }
    // Frame 25 holds the short drag's fifth and last move, which has reached its end point. It
    // comes from the last line, so it is at the back, and it keeps its screen flag.
    EXPECT_TRUE(s.at(25).back().screen);
    EXPECT_EQ(s.at(25).back().pos, (Vec2{0, 50}));
}

TEST(InputScript, OnlyARegularFileWithinTheSizeLimitIsRead) {
    // The process id keeps test runs that overlap in time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("catnap-script-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "ok.txt") << "3 tap 1 2\n";
    EXPECT_EQ(InputScript::load(dir / "ok.txt").size(), 2u);
    {
        // The inner scope closes the stream, so the text is on disk before the file is resized.
        std::ofstream big(dir / "big.txt");
        big << "3 tap 1 2\n";
    }
    fs::resize_file(dir / "big.txt", InputScript::kMaxBytes + 1);  // the rest reads as zero bytes
    std::ofstream(dir / "bad.txt") << "1 tap 1 2\n2 tap 1\n";
    struct Case {
        fs::path file;
        const char* message;
    } cases[] = {
        {dir, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {dir / "none.txt", "no such file"},
        {dir / "big.txt", "larger than 16 MiB"},
        {dir / "bad.txt", "bad.txt line 2"},
    };
    // Each refusal must give its reason and the path. The device is turned down for its kind, as
    // reading it would never reach an end; the oversized file starts with a valid command, so only
    // its length can be at fault.
    for (const Case& c : cases) {
        try {
            InputScript::load(c.file);
            ADD_FAILURE() << c.file << " was read";
        } catch (const std::runtime_error& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(c.message), std::string::npos) << m;
            EXPECT_NE(m.find(c.file.string()), std::string::npos) << "names the file: " << m;
        }
    }
    fs::remove_all(dir);
}

namespace {
// A host with no window or events. It never asks to quit, so a run ends by its frame count or by
// the pause rule, and it notes screenshot paths without writing images.
struct FakeHost : AppHost {
    std::vector<std::string> shots;
    std::optional<bool> osPause;
    void attach(Context&) override {}
    void pollEvents(Input&) override {}
    bool quitRequested() const override { return false; }
    // Hands a request over once: the exchange leaves the optional empty for the next call.
    std::optional<bool> takePauseRequest() override { return std::exchange(osPause, std::nullopt); }
    void render(Context&) override {}
    void saveScreenshot(const fs::path& f) override {
        // Plays a full disk for this one file name, so a test can make a screenshot fail on
        // demand.
        if (f.filename() == "full.png") throw std::runtime_error("cannot write " + f.string() + ": No space left on device");
        shots.push_back(f.string());
    }
    Vec2 layoutToScreen(Vec2 p) const override { return p; }
    void toggleFullscreen() override {}
};
// Reports through pointers to the test's own variables, so the results can be read without finding
// the component again. Those variables must live as long as updates or pause calls can come.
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
    // Kept because the App takes ownership of the host; it is valid only while app lives.
    auto* h = host.get();
    App app(o, std::move(host));
    // With no --dt given, the step follows the frame rate: 1 / 40 = 0.025 s.
    app.setTargetFrameRate(40);
    app.context().scenes().add("only", [&](Context&) { GameObject::create("p")->addComponent<Pauser>(&pauses, &updates); });
    EXPECT_EQ(app.run(0), 0);
    EXPECT_EQ(h->shots, std::vector<std::string>{"s.png"});
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // Background frames still count towards --frames, so ten frames less two leave eight updates.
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

// With no resume to wait for, the run stops at the pause instead of counting on to frame 100. Only
// frames 1 and 2 update.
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

TEST(App, AnOutputThatCannotBeWrittenFailsTheRunAndNamesTheFile) {
    fs::path dir = fs::temp_directory_path() / ("catnap-app-out-" + std::to_string(::getpid()));
    // A directory already holds the dump's name, so opening it as a file must fail.
    fs::create_directories(dir / "taken.json");
    // Listed in the order the failures happen, because the log is compared index by index: frames
    // 2 and 3, then frame 4's screenshot before its dump. /dev/full can be opened but refuses the
    // data, so the failure shows only once bytes are written out.
    const std::vector<std::string> unwritable = {(dir / "taken.json").string(), (dir / "no" / "t.json").string(),
                                                 (dir / "full.png").string(), "/dev/full"};
    // On one frame the screenshots go first, then the dumps.
    AppOptions o = AppOptions::parse({"--headless", "--frames", "6", "--dump", "2:" + unwritable[0], "--dump",
                                      "3:" + unwritable[1], "--dump", "4:/dev/full", "--screenshot",
                                      "4:" + unwritable[2], "--dump", "5:" + (dir / "ok.json").string()});
    App app(o, std::make_unique<FakeHost>());
    // The byte 0xFF is never valid in UTF-8. The dump must put U+FFFD, the three bytes EF BF BD,
    // in its place rather than fail.
    app.context().scenes().add("only", [](Context&) { GameObject::create("broken \xff UTF-8"); });
    LogCapture log;
    EXPECT_EQ(app.run(0), 1);
    auto errors = log.errors();
    // Stops the test on a wrong count, which keeps the indexing below in range.
    ASSERT_EQ(errors.size(), unwritable.size()) << "one message for each";
    for (std::size_t i = 0; i < unwritable.size(); ++i)
        EXPECT_NE(errors[i].find(unwritable[i]), std::string::npos) << errors[i];
    // Frame 5 comes after the failures on 2 to 4, so its dump shows that a failed output does not
    // stop the run.
    const auto ok = nlohmann::json::parse(std::ifstream(dir / "ok.json"));  // later outputs are still written
    EXPECT_EQ(ok["roots"][0]["name"], "broken \xEF\xBF\xBD UTF-8") << "a bad text does not cost the dump";
    fs::remove_all(dir);
}

TEST(App, AnOutputOnAFrameThatIsNeverDrawnFailsTheRun) {
    // Both sets pass the parser, since their frames lie within the 8 asked for; only the run can
    // tell that they are missed. In the first, frames 3 to 5 are in the background. In the second,
    // the pause at 3 ends the run before frame 5.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--pause", "3", "--resume", "6", "--screenshot", "4:a.png"}, "a.png was not saved: frame 4 was spent in the background"},
        {{"--pause", "3", "--dump", "5:t.json"}, "t.json was not saved: frame 5 was never reached"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"--headless", "--frames", "8"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        App app(AppOptions::parse(args), std::make_unique<FakeHost>());
        app.context().scenes().add("only", [](Context&) { GameObject::create("p"); });
        LogCapture log;
        EXPECT_EQ(app.run(0), 1) << c.says;
        ASSERT_EQ(log.errors().size(), 1u) << c.says;
        EXPECT_NE(log.errors()[0].find(c.says), std::string::npos) << log.errors()[0];
    }
}
