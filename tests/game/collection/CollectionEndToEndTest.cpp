// The collection in real headless runs of the game: the title's cats button, a cat's page
// and the back key, with progress written beforehand.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "game/persistence/AppDataPath.h"
#include "game/persistence/ProgressData.h"
#include "game/persistence/ProgressManager.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Gives a test its own folder, in which it writes progress, starts the game as a separate process
// and reads the JSON dumps that process leaves behind. Test and game share nothing but these
// files.
struct CollectionRun : ::testing::Test {
    // Process id and test name keep parallel runs apart. data is derived from this path, so dir
    // has to be declared first.
    fs::path dir = fs::temp_directory_path() / ("catnap-collection-e2e-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path data = dir / "data";

    CollectionRun() {
        fs::remove_all(dir);
        fs::create_directories(data);
        // The same folder goes to the game as --data-dir in run(), so what ProgressManager saves
        // here is what the game loads.
        AppDataPath::setFilesDir(data.string());
    }
    ~CollectionRun() override {
        // The progress is static and would otherwise leak into the next test of this process.
        ProgressManager::progressData = ProgressData{};
        // If the variable is set, whatever its value, the folder stays behind so that inputs and
        // dumps can be looked at.
        if (!std::getenv("CATNAP_KEEP_E2E")) fs::remove_all(dir);
    }

    // Returns the game's exit code, or -1 if the command did not end by a normal exit. std::system
    // gives a wait status, not the code itself, hence the macros.
    int run(const std::string& args) const {
        const int status = std::system((std::string(GAME) + " --headless --data-dir " + data.string() + " " + args).c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string path(const std::string& file) const { return (dir / file).string(); }
    // A dump that was not written makes the parser throw, which fails the test instead of passing
    // for an empty scene.
    json dump(const std::string& file) const { return json::parse(std::ifstream(dir / file)); }

    // Finds the first component of a type, searching depth first: an object's own components come
    // before its children. The result is null if there is none, which the tests use to show that a
    // screen is closed.
    static json component(const json& tree, const std::string& type) {
        // A std::function because the search calls itself, which a plain lambda held in auto
        // cannot do by name.
        std::function<json(const json&)> find = [&](const json& o) -> json {
            for (const auto& c : o.value("components", json::array()))
                if (c["type"] == type) return c;
            for (const auto& child : o.value("children", json::array()))
                if (auto hit = find(child); !hit.is_null()) return hit;
            return nullptr;
        };
        for (const auto& r : tree["roots"])
            if (auto hit = find(r); !hit.is_null()) return hit;
        return nullptr;
    }
    /// The cats found, and those with a badge, as the screen's dump lists them.
    static std::pair<std::vector<int>, std::vector<int>> enabledAndMarked(const json& scene) {
        // The list starts at index 0 and cat ids at 1, so entry 4 is reported as cat 5.
        std::vector<int> enabled, marked;
        const json& cats = scene.at("cats");
        for (std::size_t i = 0; i < cats.size(); ++i) {
            if (cats[i]["enabled"] == true) enabled.push_back(static_cast<int>(i) + 1);
            if (cats[i]["newIcon"] == true) marked.push_back(static_cast<int>(i) + 1);
        }
        return {enabled, marked};
    }
    // Takes the expected name from the game's own language file, so the test holds in each
    // language without names written into it. An id without an entry gives an empty string.
    static std::string catName(const std::string& language, int id) {
        const json record = json::parse(std::ifstream(std::string(CATNAP_ASSETS_DIR) + "/languageData/CatAttributes/" +
                                                      language + ".json"));
        for (const auto& p : record["param"])
            if (p["id"] == id) return p["name"];
        return "";
    }
};

}  // namespace

/// Cats 1, 2 and 5 found, 2 read: the title's cats button, cat 5's page, back twice.
TEST_F(CollectionRun, TheTitleOpensTheCollectionAPageAndTheBackKeyLeavesBoth) {
    // Starts from empty progress, so that exactly the three cats below are found.
    ProgressManager::clear();
    for (int id : {1, 2, 5}) ProgressManager::setCatOpened(id);
    // Layout units: the cats button under Play, cat 5 first in the second row.
    std::ofstream(dir / "input.txt") << "80 click 92 558\n"
                                        "110 click 70 297\n"
                                        "140 key back\n"
                                        "160 key back\n";
    for (const char* language : {"English", "Japanese"}) {
        SCOPED_TRACE(language);
        // The round before ended by loading a file in which cat 5 is read. Without this reset the
        // second language would find a badge on cat 1 only.
        ProgressManager::progressData.catsInfoRead = 0;  // as before the first run
        ProgressManager::setCatsInfoRead(2);
        ProgressManager::save();
        // Each dump falls between two inputs: click at 80, dump at 100, click at 110, dump at 130,
        // back at 140, dump at 155, back at 160, dump at 200. If an input moves, its dump has to
        // move too, or it shows the wrong screen.
        ASSERT_EQ(run(std::string("--lang ") + language + " --frames 210 --input " + path("input.txt") + " --dump 100:" +
                      path("grid.json") + " --dump 130:" + path("page.json") + " --dump 155:" + path("back.json") +
                      " --dump 200:" + path("title.json")),
                  0);
        const json grid = component(dump("grid.json"), "CatsScene");
        ASSERT_FALSE(grid.is_null()) << "the cats button opened the collection";
        ASSERT_EQ(grid["cats"].size(), 20u);
        // Found 1, 2 and 5 less the read 2 leaves badges on 1 and 5.
        EXPECT_EQ(enabledAndMarked(grid), (std::pair<std::vector<int>, std::vector<int>>{{1, 2, 5}, {1, 5}}));

        const json page = component(dump("page.json"), "CatDetailPopup");
        ASSERT_FALSE(page.is_null()) << "tapping cat 5 opened its page";
        EXPECT_EQ(page["catId"], 5);
        EXPECT_EQ(page["nameOfCat"], catName(language, 5));
        EXPECT_EQ(page["picture"], "UI/Cats/5");
        // Opening the page took cat 5's badge away in the grid behind it; cat 1 keeps its own.
        EXPECT_EQ(enabledAndMarked(component(dump("page.json"), "CatsScene")).second, std::vector<int>{1});

        const json back = dump("back.json");
        EXPECT_TRUE(component(back, "CatDetailPopup").is_null()) << "the first back closed the page";
        EXPECT_FALSE(component(back, "CatsScene").is_null()) << "and left the collection";
        const json title = dump("title.json");
        EXPECT_TRUE(component(title, "CatsScene").is_null());
        EXPECT_FALSE(component(title, "TitleSean").is_null()) << "the second back went to the title";

        // Replaces this process's copy, in which cat 5 is still unread, with what the game stored.
        // Without the load the check would say nothing about the file.
        ProgressManager::load();
        EXPECT_TRUE(ProgressManager::hasCatsInfoRead(5)) << "stored";
        EXPECT_FALSE(ProgressManager::hasCatsInfoRead(1));
    }
}
