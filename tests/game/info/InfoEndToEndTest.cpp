// The information screen, its credits and the review request in real headless runs of the
// game, driven by input scripts and read from the tree dump.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/persistence/AppDataPath.h"
#include "game/persistence/ProgressData.h"
#include "game/persistence/ResumeData.h"
#include "game/persistence/localSave.h"
#include "tests/app/NoInterstitials.h"
#include "tests/app/TreeQuery.h"


namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The information screen's buttons in layout units.
constexpr const char* INFO_BUTTON = "283.5 562.8";  // on the title
// The five buttons stand in one column, 62 units apart. They are kept as text so that they can be
// pasted straight into a tap line of a script.
constexpr const char* INSTRUCTION = "187.5 230.8";
constexpr const char* EVALUATE = "187.5 292.8";
constexpr const char* SHARE = "187.5 354.8";
constexpr const char* DESCRIPTION = "187.5 416.8";
constexpr const char* CREATORS = "187.5 478.8";
// The result screens' close button, pressed on the game clear, best score and ranking screens.
constexpr const char* CLOSE_STEPS = "150 key back\n250 key back\n350 key back\n";  // game clear, best score, ranking
constexpr const char* REVIEW_LEFT = "120 460";  // the review request's Review button

// Gives each test a directory of its own and runs the game there as a separate process. Test and
// game share no memory: saves, settings and scripts go in as files, and dumps come back as files.
struct InfoEndToEnd : ::testing::Test {
    // The process id and the test's name keep runs side by side from deleting each other's files.
    // `data` is built from `dir`, so `dir` has to be declared first.
    fs::path dir = fs::temp_directory_path() / ("catnap-info-e2e-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path data = dir / "data";

    InfoEndToEnd() {
        fs::remove_all(dir);
        fs::create_directories(data);
    }
    ~InfoEndToEnd() override {
        if (!std::getenv("CATNAP_KEEP_E2E")) fs::remove_all(dir);
    }
    // Runs the game to its end and gives its exit code. The script is optional; when there is one,
    // its file is closed before the command starts. The game's error output is thrown away, so a
    // failure shows only in the code.
    int run(const std::string& args, const std::string& script = "") const {
        std::string cmd = std::string(GAME) + " --headless --data-dir " + data.string() + " " + args;
        if (!script.empty()) {
            std::ofstream(dir / "input.txt") << script;
            cmd += " --input " + (dir / "input.txt").string();
        }
        const int status = std::system((cmd + " 2>/dev/null").c_str());
        // std::system gives a wait status, not an exit code, so it has to be unpacked; a process
        // ended by a signal becomes -1 and cannot pass for success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The leading space lets several dumps and screenshots be joined to the arguments without
    // separators. The name given here is the one load() takes.
    std::string dump(int frame, const std::string& name) const {
        return " --dump " + std::to_string(frame) + ":" + (dir / (name + ".json")).string();
    }
    std::string shot(int frame, const std::string& name) const {
        return " --screenshot " + std::to_string(frame) + ":" + (dir / (name + ".png")).string();
    }
    json load(const std::string& name) const { return json::parse(std::ifstream(dir / (name + ".json"))); }

    // Callers test the result with is_null() to tell that no such component is in the tree.
    static json component(const json& tree, const std::string& type) { return tree_query::firstComponent(tree, type); }
    /// The first component of the object called `name`.
    static json onObject(const json& tree, const std::string& name) {
        const json* o = tree_query::findNamed(tree, name);
        // A missing object and an object without components both give null JSON, so the caller
        // need not tell them apart.
        return o && o->contains("components") && !(*o)["components"].empty() ? (*o)["components"][0] : json();
    }
    // Looks the text up in the language file itself, so the expected strings follow the
    // translations. An unknown id gives an empty string.
    static std::string text(const char* language, int id) {
        const json record = json::parse(std::ifstream(fs::path(CATNAP_ASSETS_DIR) / "languageData/txt" /
                                                      (std::string(language) + ".json")));
        for (const auto& c : record["contents"])
            if (c["meta"]["Id"] == id) return c["txt"];
        return "";
    }
};

}  // namespace

TEST_F(InfoEndToEnd, TheScreenShowsItsHeadingsAndVersionInThePlayersLanguage) {
    for (const char* language : {"English", "Japanese"}) {
        SCOPED_TRACE(language);
        // The run starts directly on the information screen and dumps frame 39, the last of its
        // 40. Files are named after the language, so the second run leaves the first one's dump in
        // place.
        ASSERT_EQ(run(std::string("--lang ") + language + " --scene 3 --frames 40" + dump(39, language) +
                      shot(39, language)),
                  0);
        const json info = component(load(language), "InfoScene");
        ASSERT_FALSE(info.is_null());
        ASSERT_EQ(info["textTitles"].size(), 5u);
        // The five headings have consecutive text ids, 23 to 27, in the order of the list.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(info["textTitles"][i], text(language, 23 + i));
        EXPECT_EQ(info["GameVersionTxt"], "Game version 0.1.0");
        EXPECT_EQ(info["buttonsConnected"], true) << "slid in";
    }
}

TEST_F(InfoEndToEnd, EveryButtonDoesItsJobAndTheBackKeyClosesTheCreditsThenTheScreen) {
    // Each tap is followed by a dump before the next one: share at 105 is read at 108, evaluate at
    // 110 is read at 113, description at 115 is read at 118. The URL opener reports only its last
    // address, so the evaluate address must be dumped before the description tap replaces it.
    const std::string script = std::string("80 tap ") + INFO_BUTTON + "\n105 tap " + SHARE + "\n110 tap " + EVALUATE +
                               "\n115 tap " + DESCRIPTION + "\n120 tap " + CREATORS + "\n145 key back\n165 key back\n";
    ASSERT_EQ(run("--frames 200" + dump(100, "info") + dump(108, "shared") + dump(113, "evaluated") +
                      dump(118, "described") + dump(140, "credits") + shot(140, "credits") + dump(160, "closed") +
                      dump(199, "title"),
                  script),
              0);
    EXPECT_EQ(load("info")["sceneName"], "Info") << "the title's information button";

    const json shared = load("shared")["services"]["share"];
    EXPECT_EQ(shared["count"], 1);
    // Both sides come from the same dump, so the check holds whatever the default text says; the
    // next line rules out that both are empty.
    EXPECT_EQ(shared["lastText"], onObject(load("shared"), "ZkInfoManager")["shareText"]) << "the default text alone";
    EXPECT_NE(shared["lastText"], "");
    EXPECT_EQ(fs::path(shared["lastImage"].get<std::string>()), fs::path(CATNAP_ASSETS_DIR) / "share.png");
    EXPECT_GT(shared["lastImageBytes"], 0);

    EXPECT_EQ(load("evaluated")["services"]["urlOpener"]["lastUrl"], "https://catnapblocks.net");
    const std::string support = load("described")["services"]["urlOpener"]["lastUrl"];
    const std::string start = "https://catnapblocks.net/support?device=Linux&os=", end = "&version=0.1.0";
    // The length check comes first so that the substr calls below stay in range and the os value
    // between the two parts is not empty.
    ASSERT_GT(support.size(), start.size() + end.size()) << support;
    EXPECT_EQ(support.substr(0, start.size()), start);
    EXPECT_EQ(support.substr(support.size() - end.size()), end);
    // The search starts behind the fixed beginning, which has & and = of its own. The first such
    // character found must be the & of "&version"; a raw space or bracket in the os value would be
    // found earlier and fail the test.
    EXPECT_EQ(support.find_first_of(" ()&=", start.size()), support.size() - end.size())
        << "the system's description is one encoded value: " << support;

    const json credits = component(load("credits"), "CreatorPopUp");
    ASSERT_FALSE(credits.is_null());
    EXPECT_EQ(credits["credits"][1], text("English", 29));
    // The first back key comes at frame 145 and is read at 160, before the second at 165. That
    // separates closing the credits from leaving the screen.
    EXPECT_TRUE(component(load("closed"), "CreatorPopUp").is_null()) << "the first back key closes the credits";
    EXPECT_EQ(load("closed")["sceneName"], "Info");
    EXPECT_EQ(load("title")["sceneName"], "Title") << "the second leaves the screen";
}

TEST_F(InfoEndToEnd, InstructionsLeadToTheTutorialWhichComesBackHere) {
    // The tap at 30 is read at 50 and the back key at 70 is read at 89, which leaves about 20
    // frames for each scene change.
    ASSERT_EQ(run("--scene 3 --frames 90" + dump(50, "tutorial") + dump(89, "back"),
                  std::string("30 tap ") + INSTRUCTION + "\n70 key back\n"),
              0);
    EXPECT_EQ(load("tutorial")["sceneName"], "Tutorial");
    EXPECT_EQ(load("back")["sceneName"], "Info");
}

/// A game that ends with the stored review count one short of the first request: the title
/// shown after the result screens asks, and agreeing gives two exchange items for good.
TEST_F(InfoEndToEnd, TheGameThatReachesTheCountAsksForAReviewOnTheTitle) {
    // Points this process's saves at the directory the game is given as --data-dir, so the files
    // written here are the ones it loads.
    AppDataPath::setFilesDir(data.string());
    ProgressData progress;
    // Starting from zero makes the final count of 2 exactly the reward.
    progress.itemChangeCount = 0;
    progress.hasItemChangeUsed = true;
    localSave::saveEncrypt(progress, "progress_data");
    ResumeData r;  // a checkered board where none of the three 2 x 2 pieces fits
    r.state = 2;
    for (int i = 0; i < 100; ++i) {
        // Column plus row decides: square 1 (1 + 0) and square 10 (0 + 1) get a chip, squares 0
        // and 11 (1 + 1 = 2) stay empty. Every 2 x 2 area then holds two chips, which is why no
        // piece fits.
        const bool chip = (i % 10 + i / 10) % 2 == 1;
        r.squareItems.emplace_back(chip ? 1 : 0, chip ? 0 : -1, false);
    }
    r.blockItems = {BlockItem(0, 3, 10, false), BlockItem(1, 3, 10, false), BlockItem(2, 3, 10, false)};
    r.score = 120;
    localSave::saveEncrypt(r, "resume_data");
    // Six finished games are stored, so the one ended in this run makes seven and brings up the
    // request.
    std::ofstream(data / "settings.json") << R"({"int": {"GameEvalute_currentGameCount": 6}})";
    // No interstitial between the game clear and the score screens.
    writeAdsWithoutInterstitials(data.parent_path() / "ads.json");

    // End the game in its game-over dialog, close the three result screens, then agree.
    const std::string script = "20 tap 187.5 453.5\n" + std::string(CLOSE_STEPS) + "440 tap " + REVIEW_LEFT + "\n";
    ASSERT_EQ(run("--scene 1 --frames 480 --ads " + (data.parent_path() / "ads.json").string() + dump(430, "asked") + shot(430, "review") + dump(479, "agreed"), script), 0);
    const json asked = load("asked");
    ASSERT_EQ(asked["sceneName"], "Title");
    EXPECT_EQ(component(asked, "GameEvaluteDialogs")["shown"], true);
    const json dialog = component(asked, "Dialog");
    ASSERT_FALSE(dialog.is_null()) << "the request is on the title";

    const json agreed = load("agreed");
    EXPECT_TRUE(component(agreed, "Dialog").is_null());
    EXPECT_EQ(agreed["services"]["urlOpener"]["lastUrl"], "https://catnapblocks.net");
    // Reads back the save the game process wrote, which shows that the reward reached the disk and
    // not just the running game.
    EXPECT_EQ(localSave::loadEncrypt<ProgressData>("progress_data").itemChangeCount, 2);
    const json settings = json::parse(std::ifstream(data / "settings.json"));
    EXPECT_EQ(settings["int"]["GameEvalute_completed"], 1);
}
