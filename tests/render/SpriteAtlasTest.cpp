/*
 * Loads an atlas, which cuts one sheet picture into named frames, and checks its frames, its
 * copies and how long the sheet lives. The first test works on resources alone: a good record is
 * read from the fixtures, then broken ones are written to a temporary directory and must fail to
 * load. The second test draws two frames through the render fixture, lets go of the atlas while
 * they are on screen, and watches the sheet through a weak pointer until the drawn objects are
 * gone too.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "engine/render/SpriteAtlas.h"

using namespace render_test;
namespace fs = std::filesystem;

using SpriteAtlasDrawing = RenderFixture;

TEST(SpriteAtlasResources, FramesCopiesAndBadRecords) {
    Context ctx;
    ctx.resources().addRoot(CATNAP_RENDER_FIXTURES);
    registerRenderResources(ctx.resources());
    auto atlas = ctx.resources().load<SpriteAtlas>("squares_atlas");
    ASSERT_EQ(atlas->spriteCount(), 2);
    EXPECT_EQ(atlas->frames()[1]->name(), "blue");
    EXPECT_EQ(atlas->frames()[1]->path(), "squares_atlas/blue");
    EXPECT_EQ(atlas->frames()[1]->pivot, (Vec2{0, 0}));
    EXPECT_EQ(atlas->frames()[0]->size(), (Vec2{100, 100}));
    EXPECT_FALSE(ctx.resources().isCached("two_squares")) << "the atlas alone holds its sheet";
    const auto copies = atlas->getSprites();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->name(), "red(Clone)");
    EXPECT_EQ(copies[1]->name(), "blue(Clone)");
    EXPECT_EQ(copies[1]->sheet(), atlas->frames()[1]->sheet()) << "one sheet for all";
    EXPECT_EQ(SpriteAtlas::frameNameOf("blue(Clone)"), "blue");
    EXPECT_EQ(atlas->getSprite("green"), nullptr);

    // The process id keeps test runs going on at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("catnap-atlas-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ctx.resources().addRoot(dir);
    // Each record breaks one rule. In "outside" the rect starts at x = 150 and is 100 wide, so it
    // would end at 250; in "bad_rect" the width is the string "1" where a number belongs.
    const struct {
        const char* name;
        const char* record;
    } bad[] = {
        {"no_sheet", R"({"kind": "SpriteAtlas", "frames": []})"},
        {"lost_sheet", R"({"kind": "SpriteAtlas", "sheet": "nowhere", "frames": []})"},
        {"outside", R"({"kind": "SpriteAtlas", "sheet": "two_squares", "frames": [{"name": "a", "rect": [150, 0, 100, 100]}]})"},
        {"twice", R"({"kind": "SpriteAtlas", "sheet": "two_squares", "frames": [{"name": "a", "rect": [0, 0, 1, 1]}, {"name": "a", "rect": [1, 0, 1, 1]}]})"},
        {"bad_rect", R"({"kind": "SpriteAtlas", "sheet": "two_squares", "frames": [{"name": "a", "rect": [0, 0, "1", 1]}]})"},
        {"unnamed", R"({"kind": "SpriteAtlas", "sheet": "two_squares", "frames": [{"name": "", "rect": [0, 0, 1, 1]}]})"},
    };
    for (const auto& b : bad) {
        // The unnamed stream closes at the end of this statement, so the record is fully on disk
        // before the load reads it.
        std::ofstream(dir / (std::string(b.name) + ".json")) << b.record;
        try {
            ctx.resources().load<SpriteAtlas>(b.name);
            // Reached when the load did not throw. It records a failure without leaving the test,
            // so the other cases and the clean-up still run.
            ADD_FAILURE() << "loaded " << b.name;
        } catch (const ResourceError& e) {
            EXPECT_NE(std::string(e.what()).find(b.name), std::string::npos) << e.what();
        }
    }
    fs::remove_all(dir);
}

TEST_F(SpriteAtlasDrawing, FramesDrawTheirPartOfTheSheetAndOutliveTheRelease) {
    auto atlas = ctx.resources().load<SpriteAtlas>("squares_atlas");
    auto* red = GameObject::create("Red")->addComponent<SpriteRenderer>(atlas->getSprite("red"));
    red->transform().setPosition({-1, -1, 0});
    // Pivot at its bottom left, mirrored about it: it covers (-1, 0) to (0, 1).
    auto* blue = GameObject::create("Blue")->addComponent<SpriteRenderer>(atlas->getSprite("blue"));
    // Without the flip it would cover (0, 0) to (1, 1), so blue at (-0.5, 0.5) and black at (0.05,
    // 0.5) show the mirroring.
    blue->flipX = true;
    std::weak_ptr<const Sprite> sheet = atlas->frames()[0]->sheet();
    // Released from the cache and dropped here: the frames still drawn keep the sheet.
    EXPECT_TRUE(ctx.resources().release("squares_atlas"));
    atlas.reset();
    frame();
    EXPECT_FALSE(sheet.expired());
    // The samples lie just inside and just outside the edges. Red spans -1.5 to -0.5 on both axes,
    // so x = -1.48 is still red and x = -0.45 is background.
    const struct {
        Vec2 world;
        Color expected;
    } cases[] = {
        {{-1, -1}, kRed},          {{-1.48f, -0.52f}, kRed}, {{-0.52f, -1.48f}, kRed}, {{-0.45f, -1}, kBlack},
        {{-0.5f, 0.5f}, kBlue},    {{-0.98f, 0.98f}, kBlue}, {{-0.02f, 0.02f}, kBlue}, {{0.05f, 0.5f}, kBlack},
        {{-1.05f, 0.5f}, kBlack},
    };
    for (const auto& c : cases) EXPECT_TRUE(near(at(c.world), c.expected)) << "at " << c.world.x << ", " << c.world.y;
    destroy(red->gameObject());
    destroy(blue->gameObject());
    // The sheet is expected gone after one more frame, not straight after the destroy calls.
    frame();
    EXPECT_TRUE(sheet.expired()) << "gone with the last frame drawn";
}
