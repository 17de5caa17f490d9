#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "RenderFixture.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SpriteList.h"
#include "engine/render/Texture.h"

using namespace render_test;
namespace fs = std::filesystem;

TEST(SpriteResources, LoadWithoutARenderer) {
    Context ctx;
    ctx.resources().addRoot(CATNAP_RENDER_FIXTURES);
    registerRenderResources(ctx.resources());
    auto red = ctx.resources().load<Sprite>("red_square");
    EXPECT_TRUE(red->isSvg());
    EXPECT_EQ(red->size(), (Vec2{100, 100})) << "the SVG's width and height, not its viewBox";
    EXPECT_EQ(red->worldSize(), (Vec2{1, 1}));
    EXPECT_EQ(red->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_FALSE(red->hasBorder());
    EXPECT_EQ(ctx.resources().load<Sprite>("corner")->pivot, (Vec2{0, 0})) << "from the sidecar";
    EXPECT_EQ(ctx.resources().load<Sprite>("frame")->border, (Sprite::Border{10, 10, 10, 10}));
    auto list = ctx.resources().load<SpriteList>("frames");
    ASSERT_EQ(list->sprites.size(), 2u);
    EXPECT_EQ(list->sprites[0], red) << "frames are the cached sprites";
    EXPECT_THROW(ctx.resources().load<Sprite>("broken"), ResourceError);

    const fs::path dir = fs::temp_directory_path() / ("catnap-sprite-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    image_codec::savePng({3, 2, std::vector<std::uint32_t>(6, 0xFF00FF00u)}, dir / "tiny.png");
    ctx.resources().addRoot(dir);
    auto png = ctx.resources().load<Sprite>("tiny");
    EXPECT_FALSE(png->isSvg());
    EXPECT_EQ(png->size(), (Vec2{3, 2}));

    // A list naming a frame that does not exist says which list it is.
    std::ofstream(dir / "lost_frames.json") << R"({"kind": "AutoCreateSprites", "sprites": ["tiny", "nowhere"]})";
    try {
        ctx.resources().load<SpriteList>("lost_frames");
        ADD_FAILURE() << "loaded a list with a missing frame";
    } catch (const ResourceError& e) {
        EXPECT_NE(std::string(e.what()).find("lost_frames"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("nowhere"), std::string::npos) << e.what();
    }
    fs::remove_all(dir);
}

using SpriteDrawing = RenderFixture;

TEST_F(SpriteDrawing, LandsWhereTheCameraSeesItAroundItsPivot) {
    sprite("red_square", {1, -1});
    sprite("corner", {-1, 1});
    frame();
    struct Case {
        Vec2 world;
        Color expected;
    } cases[] = {
        {{1, -1}, kRed},          {{1.45f, -0.55f}, kRed},  {{1.55f, -1}, kBlack}, {{1, -0.45f}, kBlack},
        {{-0.95f, 1.05f}, kGreen}, {{-0.55f, 1.45f}, kGreen}, {{-1.05f, 1.2f}, kBlack}, {{-0.8f, 0.95f}, kBlack},
    };
    for (const Case& c : cases) EXPECT_TRUE(near(at(c.world), c.expected)) << "at " << c.world.x << ", " << c.world.y;
}

TEST_F(SpriteDrawing, FrontAndBehindBySortingOrderThenTreeOrder) {
    struct Case {
        int redOrder, blueOrder;
        bool blueIsChildOfRed;
        Color top;
    } cases[] = {
        {0, 1, false, kBlue},
        {1, 0, false, kRed},
        {0, 0, false, kBlue},  // the later sibling
        {5, 0, true, kRed},    // order beats the tree
        {0, 0, true, kBlue},   // a child after its parent
    };
    for (const Case& c : cases) {
        auto* red = sprite("red_square", {0, 0}, c.redOrder);
        auto* blue = sprite("blue_square", {0.5f, 0}, c.blueOrder, c.blueIsChildOfRed ? red->gameObject() : nullptr);
        if (c.blueIsChildOfRed) blue->transform().setLocalPosition({0.5f, 0, 0});
        frame();
        EXPECT_TRUE(near(at({0.25f, 0}), c.top)) << c.redOrder << " / " << c.blueOrder << " child " << c.blueIsChildOfRed;
        EXPECT_TRUE(near(at({-0.25f, 0}), kRed));
        red->gameObject()->destroy();
        if (!c.blueIsChildOfRed) blue->gameObject()->destroy();
        frame();
    }
}

TEST_F(SpriteDrawing, AlphaBlendsOverWhatIsBehind) {
    camera->backgroundColor = kBlue;
    auto* red = sprite("red_square", {0, 0});
    for (float alpha : {0.0f, 0.25f, 0.5f, 1.0f}) {
        red->color = {1, 1, 1, alpha};
        frame();
        EXPECT_TRUE(near(at({0, 0}), {alpha, 0, 1 - alpha})) << alpha;
    }
    red->color = {0, 1, 0, 1};
    frame();
    EXPECT_TRUE(near(at({0, 0}), kBlack)) << "the colour multiplies the sprite";
}

TEST_F(SpriteDrawing, ScaleRotationAndFlipFollowTheTransform) {
    auto* corner = sprite("corner", {0, 0});
    corner->transform().setLocalScale({2, 2, 1});
    frame();
    EXPECT_TRUE(near(at({0.9f, 0.9f}), kGreen)) << "twice its 0.5 units";
    corner->transform().setLocalRotation(90);
    frame();
    EXPECT_TRUE(near(at({-0.9f, 0.9f}), kGreen)) << "turned a quarter counter-clockwise about its pivot";
    EXPECT_TRUE(near(at({0.5f, 0.5f}), kBlack));
    corner->transform().setLocalRotation(0);
    corner->flipX = true;
    frame();
    EXPECT_TRUE(near(at({-0.5f, 0.5f}), kGreen)) << "mirrored about the pivot";
    EXPECT_TRUE(near(at({0.5f, 0.5f}), kBlack));
}

TEST_F(SpriteDrawing, RasterisedOncePerScaleAndAgainWhenTheWindowScaleChanges) {
    auto* a = sprite("red_square", {-1, 0});
    sprite("red_square", {1, 0});
    frame();
    frame();
    EXPECT_EQ(a->sprite->rasterizations(), 1);
    display.resized(750, 1334);
    frame();
    EXPECT_EQ(a->sprite->rasterizations(), 2);
    EXPECT_TRUE(near(at({-1, 0}), kRed));
}

// One small picture drawn at many sizes at once (a sky of stars) keeps every size: with
// only the last few kept, each frame would make the others again.
TEST_F(SpriteDrawing, ASmallSpriteDrawnAtManySizesIsMadeOncePerSize) {
    SpriteRenderer* first = nullptr;
    for (int i = 0; i < 7; ++i) {
        auto* r = sprite("red_square", {-1.5f + 0.5f * static_cast<float>(i), 0});
        r->gameObject()->transform().setLocalScale(Vec3{0.1f * static_cast<float>(i + 1), 0.1f, 1});
        if (!first) first = r;
    }
    frame();
    EXPECT_GT(first->sprite->rasterizations(), 4) << "more sizes than the few any sprite keeps";
    // Held still, a few sizes also get their exact pictures; after that nothing more is made.
    for (int i = 0; i < Sprite::kSettleFrames + 1; ++i) frame();
    const int made = first->sprite->rasterizations();
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(first->sprite->rasterizations(), made);
}

TEST(SpriteResources, OversizedOrSizelessPicturesAndBadSidecarsAreRefused) {
    const fs::path dir = fs::temp_directory_path() / ("catnap-sprite-caps-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto svg = [](const std::string& attributes, const std::string& body = "") {
        return "<svg xmlns='http://www.w3.org/2000/svg' " + attributes + "><rect width='10' height='10'/>" + body +
               "</svg>";
    };
    auto write = [&](const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; };
    write("boxed.svg", svg("viewBox='0 0 40 20'"));
    write("wide.svg", svg("width='9000' height='10'"));
    write("sizeless.svg", svg(""));
    write("halfsized.svg", svg("width='10'"));
    write("heavy.svg", svg("width='10' height='10'", "<path d='M0 0" + std::string(1 << 20, 'L') + "'/>"));
    write("pivoted.svg", svg("width='10' height='10'"));
    write("pivoted.sprite.json", R"({"pivot": [0.5, "top"]})");
    write("bordered.svg", svg("width='10' height='10'"));
    write("bordered.sprite.json", R"({"border": [1, 2]})");
    // A PNG that claims 5000 x 5000 pixels in its header: decoding would ask for 100 MB.
    write("bomb.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x13\x88\0\0\x13\x88\x08\x06\0\0\0", 29));

    Context ctx;
    ctx.resources().addRoot(dir);
    registerRenderResources(ctx.resources());
    EXPECT_EQ(ctx.resources().load<Sprite>("boxed")->size(), (Vec2{40, 20})) << "the viewBox gives the size";
    struct Case {
        const char* path;
        const char* says;
    } cases[] = {
        {"wide", "larger than 8192"},          {"sizeless", "no width and height"},
        {"halfsized", "no width and height"},  {"heavy", "KiB a sprite may have"},
        {"pivoted", "field /pivot/1 should be a number"}, {"bordered", "field /border should have 4 numbers"},
        {"bomb", "5000 x 5000 pixels is more than a picture may have"},
    };
    for (const Case& c : cases) {
        try {
            ctx.resources().load<Sprite>(c.path);
            ADD_FAILURE() << c.path << " was loaded";
        } catch (const ResourceError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(c.says), std::string::npos) << m;
            EXPECT_NE(m.find(c.path), std::string::npos) << "names the sprite: " << m;
        }
    }
    EXPECT_THROW(image_codec::rasterizeSvg(svg("width='10' height='10'"), 4097, 4097), std::runtime_error)
        << "more pixels than one picture may have";
    EXPECT_THROW(image_codec::rasterizeSvg(svg("width='10' height='10'"), 0, 10), std::runtime_error);
    fs::remove_all(dir);
}

// The sprites a frame finds missing are rasterised together before it is drawn, so the
// first frame of a screen already shows every one of them, each made once per size.
TEST_F(SpriteDrawing, TheFirstFrameShowsEverySpriteItNeeds) {
    std::vector<SpriteRenderer*> drawn;
    const float widths[] = {0.4f, 0.45f, 0.5f, 0.47f, 0.6f, 0.65f};  // size steps: red -5 -4 -2, blue -4 -4 -2
    for (int i = 0; i < 6; ++i) {
        auto* r = sprite(i % 2 ? "blue_square" : "red_square", {-1.25f + 0.5f * static_cast<float>(i), 0});
        r->gameObject()->transform().setLocalScale(Vec3{widths[i], 0.4f, 1});
        drawn.push_back(r);
    }
    // A large one is made in bands of rows (350 x 200 pixels, bands of 128 rows).
    sprite("red_square", {0, -2.2f})->gameObject()->transform().setLocalScale(Vec3{3.5f, 2, 1});
    frame();
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(near(at({-1.25f + 0.5f * static_cast<float>(i), 0}), i % 2 ? kBlue : kRed)) << "sprite " << i;
    for (Vec2 p : {Vec2{-1.7f, -1.25f}, Vec2{0, -2.475f}, Vec2{0, -2.485f}, Vec2{1.7f, -3.15f}})
        EXPECT_TRUE(near(at(p), kRed)) << "the large sprite at " << p.x << ", " << p.y;
    frame();
    EXPECT_EQ(drawn[0]->sprite->rasterizations(), 4) << "the red squares come in four sizes";
    EXPECT_EQ(drawn[1]->sprite->rasterizations(), 2) << "the blue ones in two (two share a size step)";
}

// While the screen is covered, a sprite new at its size is made on the raster worker and
// no frame waits for it: it shows up on a later frame. Uncovered, the first frame waits for
// what is still being made, so it is complete, and nothing is rasterised twice.
TEST_F(SpriteDrawing, CoveredFramesDrawNewSpritesOnceTheyAreMadeInTheBackground) {
    sprite("blue_square", {-1, 0});
    frame();
    display.setCovered(true);
    auto* red = sprite("red_square", {1, 0});
    auto* large = sprite("red_square", {0, -2.2f});
    large->gameObject()->transform().setLocalScale(Vec3{3.5f, 2, 1});  // banded on the worker too
    frame();
    EXPECT_TRUE(near(at({-1, 0}), kBlue)) << "what was made before still shows";
    EXPECT_TRUE(near(at({1, 0}), kBlack)) << "not made yet, so not drawn";
    EXPECT_EQ(red->sprite->rasterizations(), 0) << "the covered frame did not rasterise it itself";
    // The worker finishes on its own time; a covered frame then takes its pictures.
    for (int i = 0; i < 2000 && display.rasterizingAhead(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(display.rasterizingAhead());
    frame();
    EXPECT_TRUE(near(at({1, 0}), kRed));
    EXPECT_TRUE(near(at({0, -2.475f}), kRed)) << "the banded picture is whole";
    EXPECT_EQ(red->sprite->rasterizations(), 2) << "two sizes, each made once";

    // A sprite asked for in the last covered frame is waited for by the first uncovered one.
    auto* late = sprite("blue_square", {1, 2});
    late->gameObject()->transform().setLocalScale(Vec3{0.7f, 0.7f, 1});
    frame();
    display.setCovered(false);
    frame();
    EXPECT_TRUE(near(at({1, 2}), kBlue));
    EXPECT_EQ(late->sprite->rasterizations(), 2) << "the small blue square and this size, once each";
    EXPECT_FALSE(display.rasterizingAhead());
}

namespace {
// Soft shapes over a gradient: a picture whose scaled and one-to-one drawings would part
// visibly if the exact raster were placed or sized wrong.
const char* const kPebble = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#F7D7A0"/><stop offset="1" stop-color="#3B79B9"/></linearGradient></defs>
  <rect x="0" y="0" width="100" height="100" fill="url(#g)"/>
  <circle cx="40" cy="45" r="30" fill="#5A3B22" fill-opacity="0.6"/></svg>)svg";

// The pebble held still at 93 frame pixels, its top left at (61, 237) from the frame's top left.
GameObject* stillPebble(const std::shared_ptr<Sprite>& pebble) {
    auto* still = GameObject::create("Still");
    still->transform().setPosition({-0.8f, 0.5f});
    still->transform().setLocalScale(Vec3{0.93f, 0.93f, 1});
    still->addComponent<SpriteRenderer>(pebble);
    return still;
}
}  // namespace

// A picture drawn at 93 frame pixels from its 100 px size step is a scaled copy; held still,
// it gets a picture of exactly 93 pixels, copied one to one, looking the same within rounding.
// One growing every frame keeps its size step and never asks for exact pictures.
TEST_F(SpriteDrawing, ASettledSpriteIsCopiedOneToOneFromAPictureOfItsDrawnSize) {
    auto pebble = Sprite::fromSvg(kPebble);
    stillPebble(pebble);
    auto* growing = GameObject::create("Growing")->addComponent<SpriteRenderer>(Sprite::fromSvg(kPebble));
    growing->gameObject()->transform().setPosition({0.8f, -1.5f});
    frame();
    // The still pebble's 93 x 93 pixels, (61, 237) .. (154, 330) from the top left.
    auto pixels = [&] {
        std::vector<Color> out;
        for (int y = 237; y < 330; ++y)
            for (int x = 61; x < 154; ++x) out.push_back(display.readPixel(x, y));
        return out;
    };
    const std::vector<Color> scaled = pixels();
    EXPECT_EQ(pebble->exactTexture(display.painter(), 93, 93), nullptr) << "not settled after one frame";
    for (int i = 0; i < 40 && (i < Sprite::kSettleFrames + 2 || display.rasterizingAhead()); ++i) {
        growing->gameObject()->transform().setLocalScale(Vec3{0.5f + 0.01f * static_cast<float>(i), 0.5f, 1});
        frame();
    }
    frame();  // takes the finished picture
    const Texture* exact = pebble->exactTexture(display.painter(), 93, 93);
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(exact->width(), 93);
    EXPECT_EQ(exact->height(), 93);
    EXPECT_EQ(pebble->rasterizations(), 2) << "its size step and its exact size, once each";
    const std::vector<Color> oneToOne = pixels();
    float worst = 0;
    for (std::size_t i = 0; i < scaled.size(); ++i)
        worst = std::max({worst, std::abs(scaled[i].r - oneToOne[i].r), std::abs(scaled[i].g - oneToOne[i].g),
                          std::abs(scaled[i].b - oneToOne[i].b)});
    EXPECT_LT(worst, 0.08f) << "the one-to-one copy shows the same picture";

    EXPECT_FALSE(display.rasterizingAhead());
    EXPECT_EQ(display.preparedBytes(), 0u) << "no exact picture was made for the growing one";
}

// Headless runs must draw the same frames on every run, however busy the machine: a settled
// sprite's exact picture is asked for on one frame and in use a fixed number of frames later,
// never a frame early or late. The picture is slow to make (hundreds of soft circles) so that a frame that
// did not wait for it would miss it.
TEST_F(SpriteDrawing, HeadlessFramesTakeAnExactPictureAtAFixedFrame) {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="300" viewBox="0 0 300 300">)";
    for (int i = 0; i < 600; ++i)
        svg += "<circle cx=\"" + std::to_string(i * 37 % 300) + "\" cy=\"" + std::to_string(i * 53 % 300) +
               "\" r=\"" + std::to_string(20 + i % 60) + "\" fill=\"#" + (i % 2 ? "5A3B22" : "3B79B9") +
               "\" fill-opacity=\"0.3\"/>";
    svg += "</svg>";
    auto heavy = Sprite::fromSvg(svg);
    auto* still = GameObject::create("Still");
    still->transform().setLocalScale(Vec3{0.93f, 0.93f, 1});
    still->addComponent<SpriteRenderer>(heavy);
    frame();
    for (int i = 0; i < 2 * Sprite::kSettleFrames && !display.rasterizingAhead(); ++i) frame();
    ASSERT_TRUE(display.rasterizingAhead()) << "the settled size was asked for";
    for (std::uint64_t i = 1; i < Sprite::kRepeatableDelay; ++i) frame();
    EXPECT_EQ(heavy->rasterizations(), 1) << "asked for, not taken yet";
    frame();
    EXPECT_EQ(heavy->rasterizations(), 2) << "this frame waited for it and drew it";
}

// Once its exact picture is in use, a settled sprite lets its size step go. Moving again, it
// draws from the exact picture, with nothing rasterised on the frame, until the worker has
// made the size step again, which it keeps from then on.
TEST_F(SpriteDrawing, ASettledSpriteKeepsOnlyItsExactPictureAndMovesOnWithoutAStall) {
    auto pebble = Sprite::fromSvg(kPebble);
    GameObject* still = stillPebble(pebble);
    frame();
    const Color centre = at({-0.8f, 0.5f});
    EXPECT_EQ(pebble->texturePixels(), 100 * 100) << "its size step";
    auto waitForWorker = [&] {
        for (int i = 0; i < 4000 && display.rasterizingAhead(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    for (int i = 0; i < Sprite::kSettleFrames; ++i) frame();  // settled: its exact picture is asked for
    waitForWorker();
    frame();  // takes it
    frame();  // nothing drew with the size step in the last frame
    ASSERT_NE(pebble->exactTexture(display.painter(), 93, 93), nullptr);
    EXPECT_EQ(pebble->texturePixels(), 93 * 93) << "only the exact picture is kept";

    still->transform().setLocalScale(Vec3{0.96f, 0.96f, 1});  // the same size step, not settled
    frame();
    EXPECT_EQ(pebble->rasterizations(), 2) << "nothing made on the frame";
    EXPECT_TRUE(near(at({-0.8f, 0.5f}), centre, 0.06f)) << "drawn from the exact picture";
    for (std::uint64_t i = 0; i < Sprite::kRepeatableDelay; ++i) frame();  // headless: taken at a fixed frame
    EXPECT_EQ(pebble->rasterizations(), 3) << "the size step, made again on the worker";
    EXPECT_EQ(pebble->texturePixels(), 93 * 93 + 100 * 100);

    // Settled again, a sprite that moves now and then keeps its step: no remaking at every pause.
    still->transform().setLocalScale(Vec3{0.93f, 0.93f, 1});
    for (int i = 0; i < Sprite::kSettleFrames + 2; ++i) frame();
    EXPECT_EQ(pebble->texturePixels(), 93 * 93 + 100 * 100);
    EXPECT_EQ(pebble->rasterizations(), 3);
}
