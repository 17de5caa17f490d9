#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/HeadlessShare.h"
#include "engine/render/Display.h"
#include "engine/ui/FontLibrary.h"
#include "engine/render/RenderResources.h"
#include "engine/resources/Resources.h"
#include "game/share/ShareManager.h"
#include "game/share/ShareNotice.h"
#include "tests/render/HeadlessDisplay.h"

namespace fs = std::filesystem;

namespace {

/// Records what it is handed, and what else happened in between, in one list; completes
/// at once, or later when `deferred` (a phone's sheet reporting back after a while).
struct RecordingShare : engine::Share {
    // Belongs to the fixture; with null the hand-off is not logged.
    std::vector<std::string>* log = nullptr;
    bool deferred = false;
    // Holds the completion while `deferred` is set, until the test calls it in place of the player
    // closing the sheet.
    Done pending;
    std::vector<std::string> texts;
    std::vector<fs::path> images;
    // Noted during the hand-off, because the temporary screenshot is gone by the time a test can
    // look.
    std::vector<bool> imageExisted;
    engine::ShareResult result{true, false, {}, ""};

    void share(const std::string& text, const fs::path& image, Done done) override {
        texts.push_back(text);
        images.push_back(image);
        std::error_code ec;
        // The order matters: an empty path stops the check early, and `ec` is read only after
        // file_size has set it. On an error file_size returns the largest value of its type, which
        // is above 0, so the size alone would take a missing file for a good one.
        imageExisted.push_back(!image.empty() && fs::file_size(image, ec) > 0 && !ec);
        // Logged before `done` runs, since completing at once brings the end event and the
        // callback inside this very call.
        if (log) log->push_back("capture");
        if (deferred) pending = std::move(done);
        else done(result);
    }
};

struct ShareFixture : ::testing::Test {
    // At this step the manager's 0.1 s wait lasts four frames.
    static constexpr float DT = 0.025f;
    engine::Context ctx;
    engine::Display display{render_test::headless(100, 160)};
    engine::FontLibrary fonts;
    engine::Device device;
    RecordingShare share;
    std::vector<std::string> events;
    fs::path dir = fs::temp_directory_path() / ("catnap-share-test-" + std::to_string(::getpid()));
    fs::path picture = dir / "share.png";
    // Needed to take the handlers off again: the events are reached through static calls and
    // outlive the fixture, while the handlers hold its `this`.
    engine::Event<>::Token startToken = 0, endToken = 0;

    ShareFixture() {
        fs::create_directories(dir);
        // These bytes are no real image; the tests need only a file that exists and is not empty.
        std::ofstream(picture, std::ios::binary) << "picture";
        display.attach(ctx);
        ctx.provide<engine::FontLibrary>(&fonts);
        ctx.resources().addRoot(ASSETS_DIR);
        engine::registerRenderResources(ctx.resources());
        ctx.time().setFixedStep(DT);
        device.overrides.networkReachable = true;
        device.overrides.language = engine::SystemLanguage::English;
        ctx.provide<engine::Device>(&device);
        ctx.provide<engine::Share>(&share);
        share.log = &events;
        // Static, so a text set by one test would otherwise turn up in the next; the destructor
        // clears it for the same reason.
        ShareManager::DefaultTxt.clear();
        startToken = ShareManager::OnStartScreenShotShare().add([this] { events.push_back("start"); });
        endToken = ShareManager::OnEndScreenShotShare().add([this] { events.push_back("end"); });
    }
    ~ShareFixture() override {
        ShareManager::OnStartScreenShotShare().remove(startToken);
        ShareManager::OnEndScreenShotShare().remove(endToken);
        ShareManager::DefaultTxt.clear();
        display.detach(ctx);
        fs::remove_all(dir);
    }
    // Drawing belongs to the step, not just updating, because a screenshot share captures a frame
    // that was drawn.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ctx.update(DT);
            display.render(ctx);
            ctx.endFrame();
        }
    }
    std::function<void()> note(const std::string& what) {
        // `what` is captured by value, since the callback runs long after the argument is gone.
        return [this, what] { events.push_back(what); };
    }
};

}  // namespace

TEST_F(ShareFixture, TheSharedTextJoinsTheGivenTextAndTheDefaultOne) {
    struct Case {
        const char* txt;
        const char* defaultTxt;
        bool useDefault;
        const char* picture;     // Share with the picture file
        const char* screenShot;  // Share_screenShot: the default text always goes along
    };
    // The line break appears only between two texts that are both there: "abc" and "x" give
    // "abc\nx", while an empty text with "x" gives plain "x". Turning the default off affects the
    // picture share alone, as the row "abc", "x", false shows.
    for (const Case& c : {Case{"", "", false, "", ""}, Case{"", "", true, "", ""}, Case{"", "x", false, "", "x"},
                          Case{"", "x", true, "x", "x"}, Case{"abc", "", false, "abc", "abc"},
                          Case{"abc", "", true, "abc", "abc"}, Case{"abc", "x", false, "abc", "abc\nx"},
                          Case{"abc", "x", true, "abc\nx", "abc\nx"}}) {
        SCOPED_TRACE(std::string("txt \"") + c.txt + "\", default \"" + c.defaultTxt + "\", " +
                     (c.useDefault ? "with" : "without") + " the default");
        ShareManager::DefaultTxt = c.defaultTxt;
        share.texts.clear();
        ShareManager::Share(c.txt, picture.string(), nullptr, c.useDefault);
        frames();
        ShareManager::Share_screenShot(c.txt, nullptr);
        // Eight frames are 0.2 s, past the wait, so the share is over before the next case starts;
        // a request during a running share would be refused.
        frames(8);
        ASSERT_EQ(share.texts.size(), 2u);
        EXPECT_EQ(share.texts[0], c.picture);
        EXPECT_EQ(share.texts[1], c.screenShot);
    }
}

TEST_F(ShareFixture, AScreenshotShareRunsStartWaitCaptureEndCallbackAndThenGoes) {
    ShareManager::DefaultTxt = "x";
    ShareManager::Share_screenShot("abc", note("callback"));
    ASSERT_NE(ShareManager::intc(), nullptr);
    EXPECT_EQ(ShareManager::intc()->gameObject()->name(), "shareManager");
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    frames(3);  // 0.075 s
    EXPECT_EQ(events, std::vector<std::string>{"start"}) << "the capture waits 0.1 s";
    // Five frames in all, 0.125 s, take it past the 0.1 s.
    frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "capture", "end", "callback"}));
    ASSERT_EQ(share.images.size(), 1u);
    EXPECT_TRUE(share.imageExisted[0]) << "a drawn frame was captured into a file";
    EXPECT_FALSE(fs::exists(share.images[0])) << "the temporary screenshot is deleted once shared";
    // The manager lets go of its instance at once, but its object is looked for only after another
    // frame has run.
    EXPECT_EQ(ShareManager::intc(), nullptr);
    frames();
    EXPECT_EQ(ctx.find(ShareManager::OBJECT_NAME), nullptr);

    events.clear();
    ShareManager::Share("", picture.string(), note("callback"), true);
    // No frame has run since the call, so this also shows that a picture share completes without
    // waiting.
    EXPECT_EQ(events, (std::vector<std::string>{"capture", "callback"})) << "a picture share raises no screenshot events";
    EXPECT_EQ(share.images.back(), picture);
    EXPECT_TRUE(fs::exists(picture)) << "the game's own picture is left alone";
}

TEST_F(ShareFixture, WithoutANetworkNothingHappens) {
    device.overrides.networkReachable = false;
    ShareManager::Share_screenShot("abc", note("callback"));
    ShareManager::Share("abc", picture.string(), note("callback"), true);
    // Ten frames, 0.25 s, outlast the wait, so a share that had only been put off would show up
    // here.
    frames(10);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(share.texts.empty());
    EXPECT_EQ(ctx.find(ShareManager::OBJECT_NAME), nullptr);
}

TEST_F(ShareFixture, ARequestWhileAShareIsUnderWayIsRefusedAndTheFirstOneCompletes) {
    engine::LogCapture log;
    ShareManager::Share_screenShot("first", note("first done"));
    frames();
    ShareManager::Share_screenShot("second", note("second done"));  // a double tap within the wait
    ShareManager::Share("third", picture.string(), note("third done"), false);
    frames(6);
    // Neither refused request gets its callback; a caller cannot count on being told in that case.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "capture", "end", "first done"}));
    EXPECT_EQ(share.texts, std::vector<std::string>{"first"});
    EXPECT_TRUE(log.contains("a share is under way", engine::LogLevel::Warning));

    // The share is over when its callback runs: one started there is a share of its own.
    events.clear();
    // The instance must be released before the callback runs, or the inner request would be
    // refused as a second one.
    ShareManager::Share_screenShot("one", [this] {
        events.push_back("one done");
        ShareManager::Share_screenShot("two", note("two done"));
    });
    // 0.3 s, room for two waits of 0.1 s one after the other.
    frames(12);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "capture", "end", "one done", "start", "capture", "end",
                                                "two done"}));
}

TEST_F(ShareFixture, ADismissedOrFailedHandOffStillCompletes) {
    share.deferred = true;
    share.result = engine::ShareResult{false, false, {}, "the player closed the sheet"};
    ShareManager::Share_screenShot("abc", note("callback"));
    frames(10);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "capture"}));
    ASSERT_NE(ShareManager::intc(), nullptr) << "under way until the sheet reports";
    const fs::path shot = share.images.back();
    EXPECT_TRUE(fs::exists(shot)) << "the screenshot stays while the sheet may read it";
    // Completes the hand-off by hand with a failed result. The end event and the callback come all
    // the same, so a game that paused for the share is not left waiting.
    share.pending(share.result);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "capture", "end", "callback"}));
    EXPECT_EQ(ShareManager::intc(), nullptr);
    EXPECT_FALSE(fs::exists(shot));
    frames();
    EXPECT_EQ(ctx.find(ShareManager::OBJECT_NAME), nullptr);
}

TEST_F(ShareFixture, AMissingOrUnreadablePictureSharesTheTextAlone) {
    std::ofstream(dir / "empty.png");
    // Three ways to be unreadable: no file, a file of zero bytes, and a directory in place of a
    // file.
    for (const fs::path& bad : {dir / "missing.png", dir / "empty.png", dir}) {
        SCOPED_TRACE(bad.string());
        // A new capture for each path, so a warning from the round before cannot satisfy the
        // check.
        engine::LogCapture log;
        events.clear();
        ShareManager::Share("abc", bad.string(), note("callback"), false);
        EXPECT_EQ(events, (std::vector<std::string>{"capture", "callback"}));
        EXPECT_EQ(share.texts.back(), "abc");
        EXPECT_EQ(share.images.back(), fs::path()) << "no picture is handed on";
        EXPECT_TRUE(log.contains("cannot be read", engine::LogLevel::Warning));
        frames();
    }
}

TEST_F(ShareFixture, TheHeadlessRecordAndTheDesktopNoticeSayWhatWasShared) {
    engine::HeadlessShare headless;
    // Takes the place of the fixture's recorder for the share that follows, which is why the count
    // below is 1.
    ctx.provide<engine::Share>(&headless);
    ShareManager::Share_screenShot("abc", nullptr);
    frames(6);
    nlohmann::json record;
    headless.dump(record);
    EXPECT_EQ(record["count"], 1);
    EXPECT_EQ(record["lastText"], "abc");
    EXPECT_GT(record["lastImageBytes"].get<int>(), 0);
    EXPECT_EQ(ctx.find(ShareNotice::OBJECT_NAME), nullptr) << "nothing went anywhere the player should hear of";

    engine::ShareResult desktop{true, true, "/home/cat/Pictures/catnap-blocks-1.png", ""};
    // The folder and the file name go on lines of their own, and the sentence about the clipboard
    // closes the text.
    EXPECT_EQ(ShareNotice::TextFor(desktop), "Picture saved to\n/home/cat/Pictures/\ncatnap-blocks-1.png\n"
                                             "The text is on the clipboard.");
    ShareNotice::ShowFor(desktop);
    frames();
    ASSERT_NE(ctx.find(ShareNotice::OBJECT_NAME), nullptr);
    // The cast cuts off a fraction of a frame; the three extra ones make up for that and for the
    // frame in which the notice goes.
    frames(static_cast<int>((ShareNotice::SHOWN_SECONDS + ShareNotice::FADE_SECONDS) / DT) + 3);
    EXPECT_EQ(ctx.find(ShareNotice::OBJECT_NAME), nullptr) << "it fades away by itself";
}
