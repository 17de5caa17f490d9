/*
 * Runs the built game headless as a child process and judges it from outside, by its exit code,
 * JSON dumps of the object tree, screenshots and the files left in its data directory. A test
 * hands the fixture's run a script of timed taps and keys, then loads the dumps it asked for and
 * looks up components in them. Runs within one test share a data directory, so what one run stores
 * the next one reads, while each test starts from an empty one. The frame numbers in arguments and
 * scripts belong together: a dump shows only what the input before its frame has set off.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "engine/render/ImageCodec.h"
#include "tests/app/NoInterstitials.h"
#include "tests/app/TreeQuery.h"

namespace fs = std::filesystem;

namespace {

struct SceneFlowEndToEnd : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("catnap-flow-e2e-" + std::to_string(::getpid()));
    // Built from dir, so it has to stay declared after it: members are initialised in the order of
    // their declaration.
    std::string data = " --data-dir " + (dir / "data").string();

    SceneFlowEndToEnd() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SceneFlowEndToEnd() override { fs::remove_all(dir); }

    // Gives back the exit code that the shell passes on, or -1 when the child did not end by
    // exiting. The game's error output is thrown away, so a failing run has to be repeated by hand
    // to see its messages.
    int run(const std::string& args, const std::string& script = "") {
        std::string cmd = std::string(GAME) + " --headless" + data + " " + args;
        if (!script.empty()) {
            // The temporary stream closes at the end of this statement, so the script is complete
            // on disk before the game starts. Each call with a script replaces the one before.
            std::ofstream(dir / "input.txt") << script;
            cmd += " --input " + (dir / "input.txt").string();
        }
        int status = std::system((cmd + " 2>/dev/null").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string at(int frame, const char* file) { return std::to_string(frame) + ":" + (dir / file).string(); }
    // A dump that was not written makes the parse throw, which fails the test here instead of
    // letting it compare against nothing.
    nlohmann::json load(const char* file) { return nlohmann::json::parse(std::ifstream(dir / file)); }
};

// The limits are strict and green may be a little lower than red and blue, so a pinkish white
// still counts: 0xFFF0E0F0 has 240, 224 and 240 and passes, while a green of 215 does not. Alpha
// is ignored.
bool isCloudWhite(std::uint32_t argb) {
    return ((argb >> 16) & 0xFF) > 225 && ((argb >> 8) & 0xFF) > 215 && (argb & 0xFF) > 225;
}

// The title's buttons in layout units.
constexpr const char* kGameButton = "187.5 463.5";
constexpr const char* kQuestionRight = "255 371";

}  // namespace

TEST_F(SceneFlowEndToEnd, TheFirstGameAsksThenStartsBehindTheClouds) {
    // The tap at frame 90 opens the question, which the dump at 110 catches, and the tap at 120
    // answers it. Frame 147 then falls while the clouds cover everything, 162 while they part and
    // 240 after they are gone. A change to the length of the transition moves these frames too.
    ASSERT_EQ(run("--frames 240 --dump " + at(110, "question.json") + " --screenshot " + at(147, "covered.png") +
                      " --dump " + at(147, "covered.json") + " --screenshot " + at(162, "uncovering.png") + " --dump " +
                      at(240, "board.json"),
                  std::string("90 tap ") + kGameButton + "\n120 tap " + kQuestionRight + "\n"),
              0);
    nlohmann::json question = load("question.json");
    EXPECT_EQ(question["sceneName"], "Title");
    EXPECT_TRUE(tree_query::firstComponent(question, "TitleSean")["questionOpen"]);
    EXPECT_FALSE(tree_query::firstComponent(question, "Dialog").is_null());
    EXPECT_EQ(tree_query::firstComponent(question, "SoundManager")["CurrentBgm"], "game_bgm");
    EXPECT_EQ(tree_query::firstComponent(question, "MiruboMediation")["IsEndInit"], true);
    EXPECT_EQ(tree_query::firstComponent(question, "AdmobBannerClient")["hasView"], true);
    EXPECT_EQ(tree_query::firstComponent(question, "AdmobInterstitialClient")["loaded"], true) << "fetched while the title showed";
    EXPECT_EQ(tree_query::firstComponent(question, "AdmobRewardBasedVideoClient")["loaded"], true);
    EXPECT_EQ(tree_query::firstComponent(question, "AdmobNativeAdsClient")["loaded"], true);
    EXPECT_EQ(tree_query::firstComponent(question, "AdmobNativeAdsClient2")["loaded"], true);

    nlohmann::json covered = load("covered.json");
    EXPECT_EQ(covered["sceneName"], "Game") << "the board loaded behind the clouds";
    EXPECT_FALSE(tree_query::firstComponent(covered, "SceneTransitionCloudsAnime").is_null());
    auto img = engine::image_codec::decodeFile(dir / "covered.png");
    int white = 0, samples = 0;
    // Samples a coarse grid instead of each pixel. A 375 x 667 image gives steps of 55 and 46, so
    // 12 rows of 8 samples, and at least 86 of those 96 have to be white.
    for (int y = 20; y < img.height; y += img.height / 12)
        for (int x = 10; x < img.width; x += img.width / 8, ++samples)
            white += isCloudWhite(img.argb[static_cast<std::size_t>(y * img.width + x)]);
    EXPECT_GE(white, samples * 9 / 10) << "the clouds cover the screen";

    auto parting = engine::image_codec::decodeFile(dir / "uncovering.png");
    // Pixels lie row by row, so the index is y * width + x: here row 10 in the middle column, and
    // below it the centre of the image.
    EXPECT_TRUE(isCloudWhite(parting.argb[static_cast<std::size_t>(10 * parting.width + parting.width / 2)]))
        << "the top is still cloud";
    EXPECT_FALSE(isCloudWhite(parting.argb[static_cast<std::size_t>(parting.height / 2 * parting.width + parting.width / 2)]))
        << "the middle shows the board";

    nlohmann::json board = load("board.json");
    EXPECT_EQ(board["sceneName"], "Game");
    EXPECT_TRUE(tree_query::firstComponent(board, "SceneTransitionCloudsAnime").is_null()) << "gone once uncovered";
    EXPECT_FALSE(tree_query::firstComponent(board, "GameBoard").is_null());
}

TEST_F(SceneFlowEndToEnd, EveryExitLeadsWhereTheScreenSays) {
    // The game clear screen waits for an interstitial that is ready: here none ever is.
    const fs::path noInterstitials = writeAdsWithoutInterstitials(dir / "ads.json");
    struct Case {
        const char* from;
        int scene;
        const char* script;
        const char* to;
    };
    // The cases are separate runs but share one data directory, so anything an earlier case stores
    // is there for the later ones. The title's cases tap at frame 80, later than the others,
    // because its buttons take no presses until its entrance is over.
    for (const Case& c : {
             Case{"title, cats button", 0, "80 tap 91.5 562.8\n", "Cats"},
             Case{"title, ranking button", 0, "80 tap 187.5 562.8\n", "Ranking"},
             Case{"title, information button", 0, "80 tap 283.5 562.8\n", "Info"},
             Case{"cats, back key", 2, "30 key back\n", "Title"},
             Case{"information, back key", 3, "30 key back\n", "Title"},
             Case{"information, instructions", 3, "30 tap 187.5 230.8\n", "Tutorial"},
             Case{"game clear with no score in the ranking", 4, "30 tap 187.5 588.8\n", "Score"},
             Case{"score, back key", 5, "30 key back\n", "Title"},
             Case{"best score, close button", 6, "30 tap 327.5 112.8\n", "Title"},
             Case{"ranking, back key", 7, "30 key back\n", "Title"},
             Case{"tutorial from the information screen, end", 8, "30 key back\n", "Info"},
         }) {
        SCOPED_TRACE(c.from);
        ASSERT_EQ(run("--scene " + std::to_string(c.scene) + " --frames 110 --ads " + noInterstitials.string() + " --dump " +
                          at(110, "after.json"),
                      c.script),
                  0);
        nlohmann::json after = load("after.json");
        EXPECT_EQ(after["sceneName"], c.to);
        // The manager keeps its own record of the current scene, which has to match the index of
        // the scene that is really active.
        EXPECT_EQ(tree_query::firstComponent(after, "SceneChangeManager")["currentScene"], after["scene"]);
    }
}

TEST_F(SceneFlowEndToEnd, TheBackKeyOnTheTitleEndsTheGameAndKeepsEverything) {
    // A dump asked for after the back key is never reached, which fails the run: it ended there.
    ASSERT_EQ(run("--frames 400 --dump " + at(300, "late.json"), "60 key back\n"), 1);
    EXPECT_FALSE(fs::exists(dir / "late.json")) << "the run ended at the back key";
    // The same key without the dump exits with 0, so the 1 above came from the dump that was never
    // reached and not from quitting.
    ASSERT_EQ(run("--frames 400", "60 key back\n"), 0);
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(dir / "data" / "settings.json"));
    EXPECT_TRUE(settings.dump().find("AppCloseTime") != std::string::npos) << settings.dump();
    EXPECT_TRUE(fs::exists(dir / "data" / "glsm_zkgd.bytes")) << "the records were written on the way out";
}

TEST_F(SceneFlowEndToEnd, AReturnHalfAnHourLaterShowsThePromotionOnce) {
    // The clock runs on from --now in each run, so the runs' start-ups (seconds on a loaded
    // machine) blur the boundary: ten seconds either side of it here; the exact 1799 s and
    // 1800 s are the manager's unit test.
    for (auto [later, requests] : {std::pair{"2026-12-24T10:29:50", 0}, std::pair{"2026-12-24T10:30:10", 1}}) {
        // The stored data is removed so that no moment from the case before is left. The first run
        // is paused at frame 20 and ends without a resume, which leaves the moment of leaving in
        // the settings for the second run to find, about 1790 or 1810 seconds later.
        SCOPED_TRACE(later);
        fs::remove_all(dir / "data");
        ASSERT_EQ(run("--now 2026-12-24T10:00:00 --frames 40 --pause 20"), 0);
        ASSERT_EQ(run(std::string("--now ") + later + " --frames 60 --dump " + at(60, "back.json")), 0);
        nlohmann::json back = load("back.json");
        EXPECT_EQ(tree_query::firstComponent(back, "SceneChangeManager")["promotionRequests"], requests);
    }
}

TEST_F(SceneFlowEndToEnd, APauseWhileTheCloudsMoveStillEndsOnThePlayableBoard) {
    // Away while covering, then again while the board loads behind the clouds.
    ASSERT_EQ(run("--frames 300 --pause 130 --resume 135 --pause 147 --resume 152 --dump " + at(300, "after.json"),
                  std::string("90 tap ") + kGameButton + "\n120 tap " + kQuestionRight + "\n"),
              0);
    nlohmann::json after = load("after.json");
    EXPECT_EQ(after["sceneName"], "Game");
    EXPECT_TRUE(tree_query::firstComponent(after, "SceneTransitionCloudsAnime").is_null());
    EXPECT_EQ(tree_query::firstComponent(after, "GameBoard")["state"], 2) << "waiting for the player";
}
