#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/render/ImageCodec.h"
#include "tests/app/TreeQuery.h"

namespace fs = std::filesystem;

namespace {

using tree_query::component;
using tree_query::findNamed;

struct Rgb {
    int r, g, b;
};
Rgb at(const engine::PixelImage& img, int x, int y) {
    std::uint32_t p = img.argb[static_cast<std::size_t>(y * img.width + x)];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}
bool near(Rgb a, Rgb b, int tol = 12) { return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol; }
/// Pixels in a box darker than the background: text ink.
int ink(const engine::PixelImage& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (at(img, x, y).r < 120) ++n;
    return n;
}
std::string textOf(const nlohmann::json& tree, const std::string& name) {
    return component(tree, name, "Text").value("text", "<missing>");
}

/// The engine demo, run headless as a player would drive it: a click on the button,
/// the drop-down opened and its second option chosen.
struct Demo : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("catnap-demo-" + std::to_string(::getpid()));
    engine::PixelImage before, after;
    nlohmann::json tree;
    void SetUp() override {
        fs::create_directories(dir);
        std::ofstream(dir / "input.txt") << "20 click 187 323\n40 click 187 423\n50 click 187 511\n";
        std::string cmd = std::string(ENGINE_DEMO) + " --headless --frames 70 --data-dir " + (dir / "data").string() +
                          " --input " + (dir / "input.txt").string() + " --screenshot 10:" + (dir / "a.png").string() +
                          " --screenshot 70:" + (dir / "b.png").string() + " --dump 70:" + (dir / "tree.json").string();
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        before = engine::image_codec::decodeFile(dir / "a.png");
        after = engine::image_codec::decodeFile(dir / "b.png");
        tree = nlohmann::json::parse(std::ifstream(dir / "tree.json"));
    }
    void TearDown() override { fs::remove_all(dir); }
};

}  // namespace

TEST_F(Demo, SpritesCameraAndTextsAreDrawn) {
    ASSERT_EQ(before.width, 750);
    ASSERT_EQ(before.height, 1334);
    EXPECT_TRUE(near(at(before, 5, 5), {0x7E, 0xC3, 0xEE})) << "the camera's background colour";
    // The front chip (drawing order 3) at world (0.3, 3.0): 133.4 pixels a unit.
    const int frontX = 375 + static_cast<int>(0.45f * 133.4f), chipY = 667 - static_cast<int>(3.0f * 133.4f);
    EXPECT_TRUE(near(at(before, frontX, chipY), {0xE9, 0xB8, 0x72}, 20)) << "wood where the front chip is";
    // The middle chip (order 2, half transparent) is hidden where the front chip (order 3)
    // overlaps it, and blends with the sky where it stands alone.
    const int overlapY = 667 - static_cast<int>(3.15f * 133.4f);
    EXPECT_TRUE(near(at(before, 375 + 20, overlapY), {0xE9, 0xB8, 0x72}, 24)) << "the front chip covers the middle one";
    Rgb alone = at(before, 375, 667 - static_cast<int>(3.45f * 133.4f));
    EXPECT_FALSE(near(alone, {0x7E, 0xC3, 0xEE}, 10)) << "not the sky";
    EXPECT_FALSE(near(alone, {0xE9, 0xB8, 0x72}, 10)) << "not opaque wood";
    EXPECT_GT(ink(before, 100, 380, 650, 435), 500) << "the English label";
    EXPECT_GT(ink(before, 100, 460, 650, 515), 500) << "the Japanese label";
}

TEST_F(Demo, TheButtonAndTheDropDownAnswerTheScript) {
    EXPECT_EQ(textOf(tree, "Clicks"), "Clicks: 1");
    EXPECT_EQ(textOf(tree, "Chosen"), "Chosen: 日本語");
    auto dropdown = component(tree, "Dropdown", "Dropdown");
    EXPECT_EQ(dropdown.value("value", -1), 1);
    EXPECT_FALSE(dropdown.value("expanded", true)) << "choosing closed the list";
    // The click label changed on screen, not only in the tree.
    int changed = 0;
    for (int y = 735; y < 790; ++y)
        for (int x = 200; x < 550; ++x) changed += !near(at(before, x, y), at(after, x, y), 2);
    EXPECT_GT(changed, 50);
}
