// A whole game played with the keyboard alone, headless: from the title into a saved game,
// two pieces placed with the number keys, the arrows and Enter (the second completes a row
// and a column), the menu opened and closed, and on through the game-over dialog to the
// result screens; the same moves made with the mouse score the same.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/render/ImageCodec.h"
#include "tests/app/NearlyOverGame.h"
#include "tests/app/NoInterstitials.h"
#include "tests/app/TreeQuery.h"
#include "tests/game/gameplay/ScriptedDrag.h"

namespace fs = std::filesystem;
using nlohmann::json;
using tree_query::firstComponent;

namespace {

struct KeyboardPlay : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("catnap-keys-e2e-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path data = dir / "data";
    fs::path ads = dir / "ads.json";

    KeyboardPlay() {
        fs::remove_all(dir);
        fs::create_directories(data);
        writeAdsWithoutInterstitials(ads);
    }
    ~KeyboardPlay() override {
        if (!std::getenv("CATNAP_KEEP_E2E")) fs::remove_all(dir);
    }

    /// The saved game of saveNearlyOverGame in this test's records folder.
    void saveGame(bool checkerboard = true, int third = 10) const { saveNearlyOverGame(data.string(), checkerboard, third); }
    int run(const std::string& args, const std::string& script) const {
        std::ofstream(dir / "input.txt") << script;
        const std::string cmd = std::string(GAME) + " --headless --seed 3 --data-dir " + data.string() + " --ads " +
                                ads.string() + " --input " + (dir / "input.txt").string() + " " + args + " 2>" +
                                (dir / "log.txt").string();
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string at(int frame, const std::string& file) const { return std::to_string(frame) + ":" + (dir / file).string(); }
    json load(const std::string& file) const { return json::parse(std::ifstream(dir / file)); }
};

/// Keys a frame apart from `frame` on, one script line each.
std::string keys(int frame, const std::vector<std::string>& names, int gap = 3) {
    std::string out;
    for (const std::string& k : names) {
        out += std::to_string(frame) + " key " + k + "\n";
        frame += gap;
    }
    return out;
}

std::vector<std::string> times(int n, const std::string& k) { return std::vector<std::string>(static_cast<std::size_t>(n), k); }

}  // namespace

TEST_F(KeyboardPlay, AWholeGameWithoutTheMouse) {
    saveGame();
    std::string script;
    script += keys(80, {"tab", "tab", "enter"});  // the title: the ring on the settings button, on to the game button
    script += keys(120, {"tab", "right", "enter"});  // the question: past "Show me" to "Just play"
    // The board: the second slot's chip drops where it starts; the first one goes to the
    // bottom-left corner (the arrows stop at the edges) and completes row 9 and column 0.
    script += keys(300, {"2"});
    script += keys(310, {"enter"});
    script += keys(330, {"down", "enter"});  // the ring on the menu button, and the menu opens
    script += keys(390, {"back"});
    script += keys(425, {"down"});  // the ring on the menu button again, then the keys go on with the board
    script += keys(430, {"1"});
    script += keys(440, times(10, "left"));
    script += keys(475, times(10, "down"));
    script += keys(515, {"enter"});
    script += keys(660, {"tab", "tab", "tab", "enter"});  // the dialog: past the picture and "Get 2 Swaps" to "End game"
    script += keys(900, {"tab", "enter"});  // the game clear screen: the ring on "Next", and on
    ASSERT_EQ(run("--frames 1100 --screenshot " + at(902, "clear.png") + " --dump " + at(902, "clear.json") + " --dump " + at(295, "board.json") + " --dump " + at(320, "first.json") + " --dump " +
                      at(380, "menu.json") + " --dump " + at(420, "closed.json") + " --dump " + at(428, "ring.json") +
                      " --screenshot " + at(510, "held.png") +
                      " --dump " + at(510, "held.json") + " --dump " + at(600, "after.json") + " --screenshot " +
                      at(655, "over.png") + " --dump " + at(655, "over.json") + " --dump " + at(1100, "end.json"),
                  script),
              0);
    auto board = [&](const char* file) { return firstComponent(load(file), "GameBoard"); };
    auto keyControl = [&](const char* file) { return firstComponent(load(file), "BoardKeyControl"); };
    EXPECT_EQ(load("board.json")["sceneName"], "Game") << "the title's game button and the question's answer, by keys";
    EXPECT_EQ(board("board.json")["state"], 2);

    const json first = board("first.json");
    EXPECT_EQ(first["blocks"], 2) << "the second slot's chip landed where it started";
    EXPECT_EQ(first["score"], 300);
    EXPECT_EQ(first["squares"][4], "##.###.#.#");

    EXPECT_FALSE(firstComponent(load("menu.json"), "GameSceneMenuDialog").is_null()) << "the menu button, by keys";
    EXPECT_TRUE(firstComponent(load("closed.json"), "GameSceneMenuDialog").is_null()) << "closed by the back key";
    EXPECT_EQ(board("closed.json")["state"], 2);

    // Where the focus ring shows: the button it sits on, or "" when it shows nowhere.
    auto ring = [&](const char* file) {
        std::string on;
        std::function<void(const json&, const std::string&)> walk = [&](const json& objects, const std::string& parent) {
            for (const auto& o : objects) {
                if (o["name"] == "FocusRing" && o.value("active", true)) on = parent;
                if (o.contains("children")) walk(o["children"], o["name"]);
            }
        };
        walk(load(file)["roots"], "");
        return on;
    };
    EXPECT_EQ(ring("ring.json"), "MenuButton");
    EXPECT_EQ(ring("held.json"), "") << "the ring left the menu button when the keys picked a piece";
    EXPECT_EQ(keyControl("held.json")["cursor"], json::array({0, 9})) << "the arrows stopped at the corner";
    const json preview = firstComponent(load("held.json"), "LandingPreview");
    EXPECT_EQ(preview["landing"], json::array({0, 9}));
    EXPECT_EQ(preview["lines"], json::array({9, 10})) << "row 9 and column 0 light up";

    // The row and the column at once score 200, as the same clear made with the mouse does (below).
    const json after = board("after.json");
    EXPECT_EQ(after["score"], 500);
    EXPECT_EQ(after["squares"][9], "..........");
    EXPECT_FALSE(firstComponent(load("over.json"), "CanNotSetBlockDialog").is_null()) << "the square fits nowhere: game over";
    EXPECT_EQ(load("clear.json")["sceneName"], "GameClear");
    const json end = load("end.json");
    EXPECT_EQ(end["sceneName"], "BestScore") << "\"Next\" pressed by keys, after a new best score";
}

TEST_F(KeyboardPlay, AMouseDragPausedOverTheBoardShowsTheGhostAndTheLitLines) {
    saveGame();
    // Layout units: the first slot, then the pointer a little right of and below square (0, 9)'s
    // centre, so the piece hangs off the square it would land on and the ghost shows beside it.
    ASSERT_EQ(run("--scene 1 --frames 160 --screenshot " + at(100, "drag.png") + " --dump " + at(100, "drag.json") +
                      " --dump " + at(160, "dropped.json"),
                  "40 mouse-down 78 542\n50 mouse-move 71.2 487.3\n60 mouse-move 73.9 464.5\n110 mouse-up 73.9 464.5\n"),
              0);
    EXPECT_EQ(firstComponent(load("dropped.json"), "GameBoard")["score"], 500) << "as the same clear made with keys";
    const json preview = firstComponent(load("drag.json"), "LandingPreview");
    EXPECT_EQ(preview["landing"], json::array({0, 9}));
    EXPECT_EQ(preview["lines"], json::array({9, 10}));

    // Frame pixels of square (x, y)'s centre on the 750 x 1334 frame.
    const auto img = engine::image_codec::decodeFile(dir / "drag.png");
    auto brightness = [&](int x, int y) {
        const engine::Vec2 at = scripted_drag::toLayout({-2.025f + 0.45f * static_cast<float>(x), 2.625f - 0.45f * static_cast<float>(y)});
        const int px = static_cast<int>(at.x * 2), py = static_cast<int>(at.y * 2);
        const std::uint32_t c = img.argb[static_cast<std::size_t>(py * img.width + px)];
        return static_cast<int>(((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF));
    };
    for (auto [lit, plain] : {std::pair{std::pair{0, 4}, std::pair{1, 4}}, std::pair{std::pair{5, 9}, std::pair{5, 8}}}) {
        EXPECT_GT(brightness(lit.first, lit.second), brightness(plain.first, plain.second) + 30)
            << "the chip at (" << lit.first << ", " << lit.second << ") of a line the drop completes is lit";
    }
}

TEST_F(KeyboardPlay, ADropThatCompletesNoLineScoresNothingByKeysOrMouse) {
    // Row 9 and column 0 alone: clearing them leaves no chip for the two cats they earn, so
    // both wait in stock. The next chip, dropped on the empty board, takes one of them; the
    // stock left over makes the cat fly in at once, from the earlier clear's popup.
    struct Drop {
        const char* how;
        std::string script;
    };
    const std::string clear = keys(40, {"1"}) + keys(45, times(10, "left")) + keys(78, times(10, "down")) + keys(115, {"enter"});
    const Drop drops[] = {
        {"keys", keys(260, {"2"}) + keys(270, {"enter"})},
        // The pointer a little right of and below square (4, 4)'s centre, as the mouse holds a piece.
        {"mouse", "260 mouse-down 187.5 542\n263 mouse-move 185.2 423.5\n266 mouse-move 182.9 327.2\n270 mouse-up 182.9 327.2\n"},
    };
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.how);
        fs::remove_all(data);
        fs::create_directories(data);
        saveGame(false, 0);
        ASSERT_EQ(run("--scene 1 --frames 330 --dump " + at(255, "before.json") + " --dump " + at(272, "dropped.json") +
                          " --screenshot " + at(285, "popup.png") + " --dump " + at(285, "popup.json") + " --dump " +
                          at(330, "later.json"),
                      clear + d.script),
                  0);
        const json before = load("before.json"), dropped = load("dropped.json");
        const json board = firstComponent(before, "GameBoard"), after = firstComponent(dropped, "GameBoard");
        ASSERT_EQ(board["score"], 500) << "the row and the column";
        ASSERT_EQ(board["eraseStock"], 2) << "no chip left for their cats";
        ASSERT_EQ(board["state"], 2);
        EXPECT_EQ(after["squares"][4], "....#.....") << "dropped on square (4, 4)";
        EXPECT_EQ(after["score"], 500) << "a drop that completes no line scores nothing";
        EXPECT_EQ(after["eraseStock"], 1) << "the dropped chip took one cat";
        const json unlock = firstComponent(before, "HowManyScoreForUnLock");
        for (const char* file : {"dropped.json", "popup.json", "later.json"}) {
            const json now = firstComponent(load(file), "HowManyScoreForUnLock");
            EXPECT_EQ(now["viewScore"], unlock["viewScore"]) << "the count-down to the next cat stands still, " << file;
            EXPECT_EQ(now["counting"], false) << file;
        }
        // The popup the cat flies from is the earlier clear's: its score, not a new gain.
        const json popup = firstComponent(load("popup.json"), "GetScore");
        ASSERT_FALSE(popup.is_null()) << "the waiting cat flies in at once";
        EXPECT_EQ(popup["score"], 200);
        EXPECT_EQ(popup["targets"], 1);
        EXPECT_EQ(firstComponent(load("later.json"), "GameBoard")["score"], 500);
    }
}
