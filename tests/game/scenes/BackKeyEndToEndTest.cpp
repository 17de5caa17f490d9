/*
 * Starts the game headless on a panel's scene, closes the panel with a scripted key or tap, and
 * compares the object trees dumped before and after. The first dump shows the panel as the back
 * key's target, the second the title with the click played. The cases run one after another in one
 * folder and overwrite each other's files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Returns the raw status of std::system, not a decoded exit code, so compare it only with 0.
int run(const std::string& args) { return std::system((std::string(GAME) + " --headless " + args).c_str()); }

nlohmann::json load(const fs::path& p) { return nlohmann::json::parse(std::ifstream(p)); }

}  // namespace

/// The panels of the screens that come after the board close on the back key the way
/// their close button does: they slide out and the title comes back.
TEST(BackKeyEndToEnd, ThePanelsCloseOnTheBackKeyAndOnTheirCloseButton) {
    fs::path dir = fs::temp_directory_path() / ("catnap-back-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string data = " --data-dir " + (dir / "data").string();
    struct Case {
        int scene;
        const char* name;
        const char* script;
    };
    for (const Case& c : {Case{2, "Cats", "20 key back\n"}, Case{3, "Info", "20 key back\n"},
                          Case{7, "Ranking", "30 tap 327.5 112.8\n"}}) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / "input.txt") << c.script;
        // Frame 19 precedes both the key at 20 and the tap at 30, so before.json shows the panel
        // still open.
        ASSERT_EQ(run("--scene " + std::to_string(c.scene) + " --frames 60" + data + " --input " + (dir / "input.txt").string() +
                      " --dump 19:" + (dir / "before.json").string() + " --dump 60:" + (dir / "after.json").string()),
                  0);
        nlohmann::json before = load(dir / "before.json"), after = load(dir / "after.json");
        EXPECT_EQ(before["sceneName"], c.name);
        // Stays false if the object is absent or holds any number of targets other than one.
        bool registered = false;
        for (auto& r : before["roots"])
            if (r["name"] == "AndroidBackBtn") registered = r["components"][0]["contents"].size() == 1;
        EXPECT_TRUE(registered) << "the panel is the back key's target while it is shown";
        EXPECT_EQ(after["sceneName"], "Title");
        bool clicked = false;
        for (auto& r : after["roots"])
            if (r["name"] == "SoundManager") clicked = !r["components"].back()["lastSE"].empty();
        EXPECT_TRUE(clicked) << "closing plays the click";
    }
    fs::remove_all(dir);
}
