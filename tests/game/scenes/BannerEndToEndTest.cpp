#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "tests/app/NearlyOverGame.h"
#include "tests/app/NoInterstitials.h"
#include "tests/app/TreeQuery.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

/// Canvas units: the 375 x 667 layout, origin at the bottom left, y up.
struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool inside(const Box& o) const { return x0 >= o.x0 - 1 && y0 >= o.y0 - 1 && x1 <= o.x1 + 1 && y1 <= o.y1 + 1; }
};
/// The canvas: a game area of whole pixels is 667 units high to within one.
constexpr Box kLayout{0, 0, 375, 667};

/// The rectangle of the user interface object `name` as it lies on its canvas.
Box uiBox(const json& tree, const std::string& name) {
    const json o = tree_query::named(tree, name);
    const json r = tree_query::componentOf(o, "RectLayout");
    const float x = o["position"][0], y = o["position"][1], sx = o["scale"][0], sy = o["scale"][1];
    const float w = r["sizeDelta"][0].get<float>() * sx, h = r["sizeDelta"][1].get<float>() * sy;
    const float px = r["pivot"][0], py = r["pivot"][1];
    return {x - px * w, y - py * h, x + (1 - px) * w, y + (1 - py) * h};
}

/// A world rectangle [x, y, w, h] as the main camera shows it on the canvas.
Box worldBox(const json& tree, const json& rect) {
    const json cam = tree_query::named(tree, "Main Camera");
    const float size = tree_query::componentOf(cam, "Camera")["size"], cy = cam["position"][1];
    const float perUnit = 333.5f / size;
    auto x = [&](float w) { return 187.5f + w * perUnit; };
    auto y = [&](float w) { return 333.5f + (w - cy) * perUnit; };
    const float wx = rect[0], wy = rect[1], ww = rect[2], wh = rect[3];
    return {x(wx), y(wy), x(wx + ww), y(wy + wh)};
}

// From the title into the kept game (the in-game menu opened and closed on the way); the
// first piece, into the corner, clears a row and a column and leaves no room for the rest:
// the game-over dialog's End, game clear's Next, then the best score.
constexpr const char* kWalk =
    "80 key tab\n83 key tab\n86 key enter\n120 key tab\n123 key right\n126 key enter\n"
    "300 key 2\n310 key enter\n330 key down\n333 key enter\n390 key back\n425 key down\n430 key 1\n"
    "440 key left\n443 key left\n446 key left\n449 key left\n452 key left\n455 key left\n458 key left\n"
    "461 key left\n464 key left\n467 key left\n475 key down\n478 key down\n481 key down\n484 key down\n"
    "487 key down\n490 key down\n493 key down\n496 key down\n499 key down\n502 key down\n515 key enter\n"
    "660 key tab\n663 key tab\n666 key tab\n669 key enter\n900 key tab\n903 key enter\n"
    "955 tap 187.5 562.8\n";  // the best score's share button

}  // namespace

// With the banner loaded on the title, every screen after it keeps the band at the top free:
// the board's displays, the board and its pieces, and the result screens' buttons lie below
// the banner, inside the game area, in a tall window and in a wide one. A screenshot share
// still hides the banner for its picture and shows it again.
TEST(BannerEndToEnd, TheBannerSitsAtTheTopAndCoversNothingOfTheBoardOrTheResultScreens) {
    const fs::path dir = fs::temp_directory_path() / ("catnap-banner-e2e-" + std::to_string(::getpid()));
    for (const char* size : {"750x1334", "1334x750"}) {
        SCOPED_TRACE(size);
        fs::remove_all(dir);
        fs::create_directories(dir);
        saveNearlyOverGame((dir / "data").string());
        std::ofstream(dir / "input.txt") << kWalk;
        auto at = [&](int frame, const char* file) { return " --dump " + std::to_string(frame) + ":" + (dir / file).string(); };
        const std::string cmd = std::string(GAME) + " --headless --seed 3 --size " + size + " --data-dir " +
                                (dir / "data").string() + " --ads " +
                                writeAdsWithoutInterstitials(dir / "ads.json").string() + " --input " +
                                (dir / "input.txt").string() + " --frames 980" + at(250, "board.json") +
                                at(700, "clear.json") + at(950, "best.json") + at(956, "sharing.json") + at(975, "shared.json") +
                                " 2>/dev/null";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        auto load = [&](const char* file) { return json::parse(std::ifstream(dir / file)); };
        const json board = load("board.json"), clear = load("clear.json"), best = load("best.json");
        ASSERT_EQ(board["sceneName"], "Game");
        ASSERT_EQ(clear["sceneName"], "GameClear");
        ASSERT_EQ(best["sceneName"], "BestScore");

        for (const json* tree : {&board, &clear, &best}) {
            const json strip = tree_query::named(*tree, "Strip");
            ASSERT_TRUE(strip.is_object() && strip["activeInHierarchy"].get<bool>()) << "the banner shows";
            const Box banner = uiBox(*tree, "Strip");
            EXPECT_NEAR(banner.y1, 667, 1) << "at the top of the game area";
            EXPECT_NEAR(banner.y1 - banner.y0, 50.0f * 375 / 320, 0.01);
            EXPECT_NEAR(banner.x1 - banner.x0, 375, 0.01) << "across its width";
        }

        auto bannerShows = [&](const char* file) { return tree_query::named(load(file), "Strip")["activeInHierarchy"].get<bool>(); };
        EXPECT_FALSE(bannerShows("sharing.json")) << "hidden while the screenshot is taken";
        EXPECT_TRUE(bannerShows("shared.json")) << "back once it is shared";

        const Box banner = uiBox(board, "Strip");
        std::vector<std::pair<std::string, Box>> parts;
        for (const char* name : {"ScoreFrame", "BestScoreFrame", "MenuButton", "ItemButton", "TargetFrame"})
            parts.emplace_back(name, uiBox(board, name));
        parts.emplace_back("the board", worldBox(board, tree_query::firstComponent(board, "GameBoard")["boardRect"]));
        for (const char* slot : {"Slot0", "Slot1", "Slot2"})
            parts.emplace_back(slot, worldBox(board, tree_query::componentOf(tree_query::named(board, slot), "Slot")["rect"]));
        parts.emplace_back("game clear's Next", uiBox(clear, "NextButton"));
        parts.emplace_back("the best score's close button", uiBox(best, "CloseButton"));
        parts.emplace_back("the best score's share button", uiBox(best, "ShareButton"));
        for (const auto& [name, box] : parts) {
            EXPECT_FALSE(box.overlaps(banner)) << name << " lies under the banner (top at " << box.y1 << ")";
            EXPECT_TRUE(box.inside(kLayout)) << name << " leaves the game area";
        }
        // The board's world and its displays keep their order top to bottom.
        EXPECT_LT(parts[0].second.y1, parts[1].second.y1) << "the score under the best score";
        EXPECT_LT(parts[5].second.y1, parts[0].second.y0) << "the board under the score";
        EXPECT_LT(parts[6].second.y1, parts[5].second.y0) << "the pieces under the board";
        EXPECT_LT(parts[4].second.y1, parts[6].second.y0) << "the next cat's frame under the pieces";
    }
    fs::remove_all(dir);
}
