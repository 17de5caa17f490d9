/*
 * Drives the built game headless through its settings popup, once from the title and once from the
 * menu inside a game. Each test writes a script of clicks and keys, runs the game as a child
 * process with dumps placed between those inputs, and searches the dumped object trees for
 * components. The first also reads the stored settings and starts the game again on the same data
 * directory, to show that the choices last. The frames of the dumps and of the script have to be
 * kept in step, as each dump is meant to see some inputs and not yet the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

nlohmann::json load(const fs::path& p) { return nlohmann::json::parse(std::ifstream(p)); }

// Searches depth first, an object's own components before its children, and gives back the first
// match or a JSON null, which callers test with is_null. Objects without components or children
// count as having empty lists.
nlohmann::json component(const nlohmann::json& tree, const std::string& type) {
    std::function<nlohmann::json(const nlohmann::json&)> walk = [&](const nlohmann::json& o) -> nlohmann::json {
        for (auto& c : o.value("components", nlohmann::json::array()))
            if (c["type"] == type) return c;
        for (auto& ch : o.value("children", nlohmann::json::array()))
            if (auto found = walk(ch); !found.is_null()) return found;
        return nullptr;
    };
    for (auto& r : tree["roots"])
        if (auto found = walk(r); !found.is_null()) return found;
    return nullptr;
}

// Looks for an object by its name and not by a component's type, and stops at the first match.
bool hasObject(const nlohmann::json& tree, const std::string& name) {
    std::function<bool(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
        if (o.value("name", "") == name) return true;
        for (auto& ch : o.value("children", nlohmann::json::array()))
            if (walk(ch)) return true;
        return false;
    };
    for (auto& r : tree["roots"])
        if (walk(r)) return true;
    return false;
}

}  // namespace

/// The title's settings button opens the popup; its switches change one thing each and
/// are stored at once; the back key closes it; the next run starts from what was stored.
TEST(SettingsPopupEndToEnd, SwitchesAreSeparateStoredAndTheBackKeyCloses) {
    fs::path dir = fs::temp_directory_path() / ("catnap-settings-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Layout units: the settings button at the top right, the rows' buttons down the popup;
    // the title's buttons take presses once its entrance has shown them (1.5 s).
    std::ofstream(dir / "input.txt") << "80 click 327 94.8\n"
                                        "110 click 272 353\n"   // vibration
                                        "114 click 272 413\n"   // landing preview
                                        "120 click 272 233\n"   // music
                                        "130 key back\n";
    // Gives back the raw status of std::system, not an exit code, so only the comparison with 0
    // has a meaning here.
    auto run = [&](const std::string& args) {
        return std::system((std::string(GAME) + " --headless --data-dir " + (dir / "data").string() + " " + args).c_str());
    };
    // Frame 117 lies after the vibration and preview clicks at 110 and 114 but before the music
    // click at 120; 128 lies after that click and before the back key at 130. Frame 169 is the
    // last of the 170, as they count from 0.
    ASSERT_EQ(run("--frames 170 --input " + (dir / "input.txt").string() + " --dump 117:" + (dir / "open.json").string() +
                  " --dump 128:" + (dir / "music.json").string() + " --dump 169:" + (dir / "closed.json").string()),
              0);
    const nlohmann::json open = component(load(dir / "open.json"), "SettingsPopup");
    ASSERT_FALSE(open.is_null()) << "the settings button opened the popup";
    EXPECT_TRUE(hasObject(load(dir / "open.json"), "NoSoundDevice")) << "headless runs without a sound device";
    // The run began with an empty data directory, so the two switches not clicked yet show their
    // starting state, On, and the two clicked ones have turned Off.
    EXPECT_EQ(open["vibration"], "Off");
    EXPECT_EQ(open["music"], "On");
    EXPECT_EQ(open["soundEffects"], "On");
    EXPECT_EQ(open["landingPreview"], "Off");
    const nlohmann::json music = component(load(dir / "music.json"), "SettingsPopup");
    EXPECT_EQ(music["music"], "Off");
    EXPECT_EQ(music["soundEffects"], "On") << "the music switch leaves the effects alone";
    const nlohmann::json closed = load(dir / "closed.json");
    EXPECT_TRUE(component(closed, "SettingsPopup").is_null()) << "the back key closed it";
    EXPECT_EQ(component(closed, "SoundManager")["IsEnableSe"], true);

    // Read only after the game has ended. The switches are stored as whole numbers, 0 for off and
    // 1 for on; only the sound effects, which were never clicked, keep their 1.
    const nlohmann::json stored = load(dir / "data" / "settings.json")["int"];
    EXPECT_EQ(stored["vibrationDirection"], 0);
    EXPECT_EQ(stored["bgmDirection"], 0);
    EXPECT_EQ(stored["seDirection"], 1);
    EXPECT_EQ(stored["landingPreview"], 0);

    // Runs again on the same data directory without any input, so music that is off now can only
    // come from the stored settings. No track may even have been chosen.
    ASSERT_EQ(run("--frames 20 --dump 19:" + (dir / "again.json").string()), 0);
    const nlohmann::json sound = component(load(dir / "again.json"), "SoundManager");
    EXPECT_EQ(sound["IsEnableBgm"], false);
    EXPECT_EQ(sound["CurrentBgm"], "");
    fs::remove_all(dir);
}

/// In a game, the menu's small settings button opens the same popup over the menu; the back key
/// closes the popup first, and the menu's sound label follows the music switch changed there.
TEST(SettingsPopupEndToEnd, TheGameMenuOpensThePopupAndFollowsItsMusicSwitch) {
    fs::path dir = fs::temp_directory_path() / ("catnap-menu-settings-e2e-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "input.txt") << "30 click 45.7 97.8\n"   // the board's menu button
                                        "60 click 59 210\n"    // the menu's settings button
                                        "90 click 272 233\n"   // music
                                        "110 key back\n"
                                        "140 key back\n";
    // Builds one dump option for a frame and a file name. It captures dir by reference and is used
    // only while dir lives.
    const auto dump = [&](int frame, const char* name) { return " --dump " + std::to_string(frame) + ":" + (dir / name).string(); };
    // The dump at 85 comes between opening the popup at 60 and the music click at 90. The one at
    // 130 sits between the two back keys, at 110 and 140, so it shows what the first of them
    // closed, and 169 shows the effect of the second.
    const std::string cmd = std::string(GAME) + " --headless --scene 1 --frames 170 --data-dir " + (dir / "data").string() +
                            " --input " + (dir / "input.txt").string() + dump(85, "open.json") + dump(130, "back.json") +
                            dump(169, "closed.json") + " --screenshot 100:" + (dir / "open.png").string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const nlohmann::json open = load(dir / "open.json");
    EXPECT_FALSE(component(open, "SettingsPopup").is_null()) << "the menu's button opened the popup";
    EXPECT_FALSE(component(open, "GameSceneMenuDialog").is_null());
    const nlohmann::json back = load(dir / "back.json");
    EXPECT_TRUE(component(back, "SettingsPopup").is_null()) << "the back key closed the popup first";
    ASSERT_FALSE(component(back, "GameSceneMenuDialog").is_null()) << "and left the menu open";
    EXPECT_EQ(component(back, "SoundManager")["IsEnableBgm"], false);
    EXPECT_TRUE(component(load(dir / "closed.json"), "GameSceneMenuDialog").is_null());
    // Setting this variable to any value keeps the dumps and the screenshot for a look afterwards.
    // A failed assertion above returns early and leaves them as well.
    if (!std::getenv("CATNAP_KEEP_E2E")) fs::remove_all(dir);
}
