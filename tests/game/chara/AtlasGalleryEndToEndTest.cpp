/*
 * These tests run the gallery program as a separate process and judge it by the files it leaves: a
 * screenshot and JSON dumps of its object tree at chosen frames. Before each test the setup writes
 * a scripted click, runs the program and requires a clean exit. One test compares every idling cat
 * on the screenshot with a fresh rendering of its source picture; the other follows the clicked
 * cat through its dive and checks which atlases stay cached.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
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

// A missing or broken dump makes the parser throw, which fails the test instead of passing on
// empty data.
nlohmann::json readJson(const fs::path& p) { return nlohmann::json::parse(std::ifstream(p)); }
// The gallery component lists its cells by cat number, so the cat is also the index.
nlohmann::json cell(const nlohmann::json& tree, int cat) {
    return component(tree, "AtlasGallery", "AtlasGallery")["cells"][static_cast<std::size_t>(cat)];
}

/// The gallery run headless: every idle atlas looping, then a click on cat 4 at frame 60
/// dives it (ten frames of 0.06 s at 1.5 x, fading over the last 15 %).
struct Gallery : ::testing::Test {
    static constexpr int kClickFrame = 60;
    // The process ID keeps test processes that run at the same time out of each other's files.
    fs::path dir = fs::temp_directory_path() / ("catnap-atlas-gallery-" + std::to_string(::getpid()));
    void SetUp() override {
        fs::create_directories(dir);
        // Cat 4's cell: the middle column of the second row, at layout (187, 110).
        std::ofstream(dir / "input.txt") << kClickFrame << " click 187 110\n";
        std::string cmd = std::string(ATLAS_GALLERY) + " --headless --frames 120 --data-dir " + (dir / "data").string() +
                          " --input " + (dir / "input.txt").string() + " --screenshot 40:" + (dir / "idle.png").string();
        // Frame 40 falls before the click, and frame 110 is late enough for the dive to be over.
        // The loop below adds every frame from 61 to 100, so the fade can be followed step by
        // step.
        for (int f : {40, 110}) cmd += " --dump " + std::to_string(f) + ":" + (dir / (std::to_string(f) + ".json")).string();
        for (int f = 61; f <= 100; ++f) cmd += " --dump " + std::to_string(f) + ":" + (dir / (std::to_string(f) + ".json")).string();
        // A fatal failure in the setup keeps the test body from running, so a crashed program is
        // reported by its command line and not by missing files.
        ASSERT_EQ(std::system((cmd + " >/dev/null 2>&1").c_str()), 0) << cmd;
    }
    void TearDown() override { fs::remove_all(dir); }
};

}  // namespace

TEST_F(Gallery, EveryIdleLoopShowsItsSpriteListFrame) {
    // The dump and the screenshot come from the same frame, so the sprite named in one is the
    // picture visible in the other.
    const auto tree = readJson(dir / "40.json");
    const auto shot = engine::image_codec::decodeFile(dir / "idle.png");
    ASSERT_EQ(shot.width, 750);
    const fs::path assets = ASSETS_DIR;
    for (int cat = 0; cat < 21; ++cat) {
        SCOPED_TRACE("cat " + std::to_string(cat));
        EXPECT_EQ(cell(tree, cat)["state"], "idling");
        // The frame on show, by name, and the sprite-list frame at the same place of the index.
        const std::string sprite = component(tree, "Cat" + std::to_string(cat), "SpriteRenderer")["sprite"];
        // Sprite names have the form atlas/frame, and the index lists the frame part alone.
        const std::string frame = sprite.substr(sprite.rfind('/') + 1);
        const auto index = readJson(assets / ("CharaSpriteAtlasIdx/CharaIdleSpriteIdx" + std::to_string(cat) + ".json"));
        // Cat 0 takes its list from a file named after its animation; the others use their number.
        const auto list = readJson(assets / (cat == 0 ? std::string("CharaSprites/Idle/da_katakata_only_01.json")
                                                       : "CharaSprites/Idle/" + std::to_string(cat) + ".json"));
        std::string picture;
        // Index and sprite list run in parallel: the position of the frame's name in one gives the
        // picture in the other.
        for (std::size_t i = 0; i < index["param"].size(); ++i)
            if (index["param"][i]["spriteName"] == frame) picture = list["sprites"][i];
        // Stays empty when the index does not know the frame, which would otherwise lead to
        // opening a file without a name.
        ASSERT_FALSE(picture.empty()) << frame;
        std::ifstream in(assets / (picture + ".svg"));
        const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto size = *engine::image_codec::svgSize(svg);
        const int w = static_cast<int>(size.x * 2), h = static_cast<int>(size.y * 2);  // 2 screen pixels a layout unit
        const auto ref = engine::image_codec::rasterizeSvg(svg, w, h);
        // The cell's centre on screen: 200 pixels a world unit from the middle.
        const auto& pos = (*findNamed(tree, "Cat" + std::to_string(cat)))["position"];
        // World x = 0.5 lands 100 pixels right of the middle, at 475.
        const int cx = 375 + static_cast<int>(std::lround(pos[0].get<float>() * 200));
        // World y points up and screen rows count down, hence the minus sign.
        const int cy = 667 - static_cast<int>(std::lround(pos[1].get<float>() * 200));
        double diff = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t r = ref.argb[static_cast<std::size_t>(y * w + x)];
                // Half the width and height are taken off the centre to reach the picture's top
                // left corner, so x and y address the same pixel in both images.
                const std::uint32_t s = shot.argb[static_cast<std::size_t>((cy - h / 2 + y) * shot.width + cx - w / 2 + x)];
                // The top byte of a pixel is its alpha; red, green and blue follow at shifts 16, 8
                // and 0.
                const double a = static_cast<double>(r >> 24) / 255;
                for (int shift : {16, 8, 0}) {
                    const double bg = shift == 16 ? 0x7E : shift == 8 ? 0xC3 : 0xEE;  // the gallery's sky
                    // The reference has a transparent background, while the screenshot shows the
                    // sky through it. Blending first makes them comparable: alpha 0 expects pure
                    // sky, alpha 1 the picture's own colour.
                    const double want = a * static_cast<double>((r >> shift) & 0xFF) + (1 - a) * bg;
                    diff += std::abs(want - static_cast<double>((s >> shift) & 0xFF));
                }
            }
        // The sum covers three channels per pixel, so this is the mean error on a scale of 255. A
        // limit of 2 accepts small differences at the edges but not another frame of the
        // animation.
        EXPECT_LT(diff / (3.0 * w * h), 2.0) << frame << " against " << picture;
    }
}

TEST_F(Gallery, AClickedCatDivesFadesAndGivesItsAtlasBack) {
    // Starts at full opacity and follows the alpha down, so each frame is compared with the lowest
    // value so far.
    float lowest = 1;
    bool dived = false;
    for (int f = 61; f <= 100; ++f) {
        const auto tree = readJson(dir / (std::to_string(f) + ".json"));
        const auto render = component(tree, "Cat4", "SpriteRenderer");
        // The loop ends with the dive. If the cat never started diving, it ends at once and the
        // expectations on dived and lowest fail.
        if (cell(tree, 4)["state"] != "diving") break;
        const float alpha = render["color"][3];
        // The small margin absorbs rounding in values that went through JSON.
        EXPECT_LE(alpha, lowest + 1e-6f) << "frame " << f << ": the alpha only falls during the dive";
        lowest = std::min(lowest, alpha);
        // One frame from the dive atlas is enough, since the sprite need not have changed yet in
        // the first frame of the state.
        dived = dived || render["sprite"].get<std::string>().starts_with("CharaSpriteAtlas/4_toji_dan_02_02/");
    }
    EXPECT_TRUE(dived) << "the dive atlas's frames were shown";
    EXPECT_LT(lowest, 0.5f) << "the cat faded out";

    const auto after = readJson(dir / "110.json");
    EXPECT_EQ(cell(after, 4)["state"], "resting");
    EXPECT_EQ(component(after, "Cat4", "SpriteRenderer")["sprite"],
              "CharaSpriteAtlas/da_katakata_only_01/da_katakata_only_01_0")
        << "the default sprite after the return";
    EXPECT_FALSE(cell(after, 4)["diveAtlasCached"]) << "the dive atlas left the resource cache";
    EXPECT_FALSE(cell(after, 4)["idleAtlasCached"]) << "so did its idle atlas, returned before the dive";
    // Cats that were not clicked serve as the control: returning one cat's atlases must not empty
    // the cache for the rest.
    EXPECT_TRUE(cell(after, 5)["idleAtlasCached"]) << "other cats keep theirs";
    EXPECT_TRUE(cell(after, 0)["idleAtlasCached"]);
}
