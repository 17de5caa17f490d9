#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Painter.h"

using namespace render_test;
namespace fs = std::filesystem;

TEST(ScreenGeometryFit, ThePortraitAreaFitsAnyFrameWithBars) {
    struct Case {
        int w, h;
        Rect area;
    } cases[] = {
        {750, 1334, {0, 0, 750, 1334}},
        {375, 667, {0, 0, 375, 667}},
        {1334, 750, {456, 0, 422, 750}},   // landscape window: bars left and right
        {750, 1600, {0, 133, 750, 1334}},  // taller phone: bars above and below
    };
    for (const Case& c : cases) {
        const ScreenGeometry g = ScreenGeometry::fit(c.w, c.h);
        EXPECT_EQ(g.gameArea, c.area) << c.w << "x" << c.h;
        const Vec2 topLeft = g.layoutToScreen({0, 0}), bottomRight = g.layoutToScreen({375, 667});
        EXPECT_EQ(topLeft, (Vec2{c.area.x, c.area.y + c.area.h})) << "layout y runs down from the top";
        EXPECT_EQ(bottomRight, (Vec2{c.area.x + c.area.w, c.area.y}));
        const Vec2 back = g.screenToLayout(g.layoutToScreen({100, 200}));
        EXPECT_NEAR(back.x, 100, 1e-3f);
        EXPECT_NEAR(back.y, 200, 1e-3f);
    }
}

using DisplayFrames = RenderFixture;

TEST_F(DisplayFrames, PixelsAndScreenshotsReadRowsFromTheTop) {
    camera->viewport = {0, 0.5f, 1, 0.5f};
    camera->backgroundColor = kRed;
    EXPECT_THROW(display.saveScreenshot(fs::temp_directory_path() / "never.png"), std::runtime_error) << "nothing drawn yet";
    frame();
    EXPECT_TRUE(near(display.readPixel(10, 10), kRed)) << "the upper half of the game area";
    EXPECT_TRUE(near(display.readPixel(10, 656), kBlack));
    EXPECT_EQ(display.readPixel(-1, 0), Color::clear());

    const fs::path file = fs::temp_directory_path() / ("catnap-shot-" + std::to_string(::getpid()) + ".png");
    display.saveScreenshot(file);
    const PixelImage shot = image_codec::decodeFile(file);
    fs::remove(file);
    ASSERT_EQ(shot.width, 375);
    ASSERT_EQ(shot.height, 667);
    EXPECT_EQ(shot.argb[10 * 375 + 10], 0xFFFF0000u);
    EXPECT_EQ(shot.argb[656 * 375 + 10], 0xFF000000u);
}

TEST_F(DisplayFrames, AResizedFrameKeepsTheGameAreaBetweenBars) {
    display.setBarColor(kWhite);
    camera->backgroundColor = kBlue;
    display.resized(600, 667);
    frame();
    EXPECT_EQ(display.pixelWidth(), 600);
    EXPECT_EQ(display.gameArea(), (Rect{112, 0, 375, 667}));
    EXPECT_TRUE(near(display.readPixel(50, 300), kWhite));
    EXPECT_TRUE(near(display.readPixel(300, 300), kBlue));
    EXPECT_TRUE(near(display.readPixel(550, 300), kWhite));
    const Vec3 origin = camera->worldToScreen({0, 0, 0});
    EXPECT_NEAR(origin.x, 112 + 375 / 2.0f, 1e-3f) << "the world centres in the area";
    EXPECT_FALSE(display.fullscreen());
    display.setFullscreen(true);
    EXPECT_TRUE(display.fullscreen());
}

// A frame that would look like the one on the screen is not drawn or shown again; any
// change to what is drawn is, and the frame then shows it.
TEST_F(DisplayFrames, OnlyFramesThatChangedAreDrawnAndShown) {
    auto* red = sprite("red_square", {0, 0, 0});
    auto* blue = sprite("blue_square", {1, 1, 0}, 1);
    frame();
    ASSERT_EQ(display.framesDrawn(), 1);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool drawn;
    };
    const Step steps[] = {
        {"nothing changed", [] {}, false},
        {"still nothing", [] {}, false},
        {"a sprite moved", [&] { red->transform().setPosition({0.5f, 0, 0}); }, true},
        {"it stays there", [] {}, false},
        {"a colour changed", [&] { red->color = {1, 1, 1, 0.5f}; }, true},
        {"a sprite was swapped", [&] { blue->sprite = ctx.resources().load<Sprite>("red_square"); }, true},
        {"an object was hidden", [&] { blue->gameObject()->setActive(false); }, true},
        {"a drawing order that changes nothing on screen", [&] { red->sortingOrder = 5; }, false},
        {"the camera moved", [&] { camera->transform().translate({0.25f, 0, 0}); }, true},
        {"the camera's background", [&] { camera->backgroundColor = kBlue; }, true},
        {"the window lost its picture", [&] { display.invalidate(); }, true},
        {"the frame changed size", [&] { display.resized(400, 667); }, true},
        {"settled again", [] {}, false},
    };
    for (const Step& s : steps) {
        const long before = display.framesDrawn();
        s.change();
        frame();
        EXPECT_EQ(display.framesDrawn() - before, s.drawn ? 1 : 0) << s.what;
    }
    EXPECT_EQ(display.framesUnchanged(), 5);
    EXPECT_TRUE(near(at({0.5f, 0}), Color{0.5f, 0, 0.5f})) << "the frame kept shows the last change: half red over blue";
    EXPECT_TRUE(near(at({1, 1}), kBlue)) << "the hidden sprite is gone, the background shows";
}

// A frame that changed in places draws only those places again over the frame shown; the
// result must be the frame a whole redraw makes, pixel for pixel, whatever changed. Behind
// the sprites lies a large soft-edged picture copied one to one (a garden): a change over it
// redraws only where it is, not the whole picture.
TEST_F(DisplayFrames, AFrameDrawnOnlyWhereItChangedIsTheWholeFrame) {
    sprite("garden", {0, 1.5f, 0}, -1);
    auto* red = sprite("red_square", {-1, 1, 0});
    auto* blue = sprite("blue_square", {1, -1, 0}, 1);
    auto* green = sprite("red_square", {0, -2, 0}, 2);
    green->color = kGreen;
    frame();
    auto pixels = [this] {
        std::vector<Color> all;
        for (int y = 0; y < display.pixelHeight(); ++y)
            for (int x = 0; x < display.pixelWidth(); ++x) all.push_back(display.readPixel(x, y));
        return all;
    };
    const long whole = 375L * 667;
    struct Step {
        const char* what;
        std::function<void()> change;
        float share;  ///< at most this share of the frame is drawn again; 1: all of it
    };
    const Step steps[] = {
        {"a sprite moved a little", [&] { red->transform().translate({0.03f, -0.02f, 0}); }, 0.25f},
        {"two sprites far apart moved", [&] {
             red->transform().translate({0.1f, 0, 0});
             green->transform().translate({-0.1f, 0, 0});
         }, 0.25f},
        {"a sprite moved under another", [&] { red->transform().setPosition({0.8f, -0.8f, 0}); }, 0.25f},
        {"a colour changed", [&] { blue->color = {1, 1, 1, 0.5f}; }, 0.25f},
        // Both see-through: a draw copied without blending would not join one that blends.
        {"a sprite was swapped: two see-through draws of one picture join", [&] {
             green->sprite = ctx.resources().load<Sprite>("blue_square");
             green->color = {0, 1, 0, 0.5f};
         }, 1},
        {"a sprite was hidden", [&] { blue->gameObject()->setActive(false); }, 0.25f},
        {"the camera moved: every sprite moves, the large picture too", [&] { camera->transform().translate({0.25f, 0, 0}); }, 0.55f},
        {"the camera's background", [&] { camera->backgroundColor = kBlue; }, 1},
    };
    for (const Step& s : steps) {
        s.change();
        frame();
        const auto inPlaces = pixels();
        if (s.share < 1) EXPECT_LT(static_cast<float>(display.pixelsRedrawn()), s.share * static_cast<float>(whole)) << s.what;
        else EXPECT_EQ(display.pixelsRedrawn(), whole) << s.what;
        display.invalidate();
        frame();
        ASSERT_EQ(display.pixelsRedrawn(), whole);
        const auto all = pixels();
        std::size_t differing = 0;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (!(all[i] == inPlaces[i])) ++differing;
        EXPECT_EQ(differing, 0u) << s.what;
    }
}

// Draws at the top of the frame that keep still while something below them moves (a board
// and its panels over drifting clouds) come from a picture made of them once: each frame
// draws only the moving places below and lays that picture over them. The frame must look as
// if everything had been drawn: soft edges over what moved included, to within rounding.
TEST_F(DisplayFrames, AStillTopOverMovingDrawsComesFromItsPictureAndLooksTheSame) {
    auto* cloud = sprite("red_square", {-1.2f, 1.2f, 0});
    auto* garden = sprite("garden", {0, 1.5f, 0}, 1);
    auto* button = sprite("blue_square", {1, -1, 0}, 2);
    button->color = {1, 1, 1, 0.6f};
    auto shot = [this] {
        std::vector<Color> all;
        for (int y = 0; y < display.pixelHeight(); ++y)
            for (int x = 0; x < display.pixelWidth(); ++x) all.push_back(display.readPixel(x, y));
        return all;
    };
    // Pixels further apart than rounding allows (2 of 255 per channel).
    auto differing = [](const std::vector<Color>& a, const std::vector<Color>& b) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::abs(a[i].r - b[i].r) > 2.5f / 255 || std::abs(a[i].g - b[i].g) > 2.5f / 255 ||
                std::abs(a[i].b - b[i].b) > 2.5f / 255)
                ++n;
        return n;
    };
    auto drawnWhole = [&] {
        display.painter().setCachesStillTop(false);
        display.invalidate();
        frame();
        auto all = shot();
        display.painter().setCachesStillTop(true);
        return all;
    };
    const long whole = 375L * 667;
    frame();
    for (int i = 0; i < 8; ++i) {
        cloud->transform().translate({0.02f, 0, 0});
        frame();
    }
    ASSERT_EQ(display.painter().topFromPicture(), 4u) << "clip, garden, clip and button over the cloud";
    EXPECT_LT(display.pixelsRedrawn() * 10, whole) << "only around the cloud, not the whole garden over it";
    const auto fromPicture = shot();
    EXPECT_EQ(differing(fromPicture, drawnWhole()), 0u);

    // The picture is left as soon as the top changes, and the frame shows the change.
    button->color = {1, 1, 1, 1};
    frame();
    EXPECT_EQ(display.painter().topFromPicture(), 0u);
    EXPECT_TRUE(near(at({1, -1}), kBlue));
    for (int i = 0; i < 8; ++i) {
        cloud->transform().translate({-0.02f, 0.01f, 0});
        frame();
    }
    EXPECT_GT(display.painter().topFromPicture(), 0u) << "a new picture once it keeps still again";
    EXPECT_EQ(differing(shot(), drawnWhole()), 0u);
    (void)garden;
}

// A window opens at its first frame, and the pictures of that frame are rasterised while SDL
// opens it, at the size the window was asked for: the frame then makes none itself. A window
// that opens at another size (here a screen too small for it) drops them and makes its own at
// the size it has. Either way the frame is exactly the one a headless display of that size draws.
TEST(WindowFirstFrame, TakesThePicturesMadeWhileTheWindowOpenedOrMakesThemAtTheWindowsSize) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");  // a 1024 x 768 screen
    struct Case {
        const char* what;
        int width, height;
        long madeInFrame;
    } cases[] = {
        {"the window opens at the size asked for", 300, 500, 0},
        {"a smaller screen shrinks the window", 750, 1334, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Context ctx;
        ctx.resources().addRoot(CATNAP_RENDER_FIXTURES);
        registerRenderResources(ctx.resources());
        auto* camera = GameObject::create("Main Camera")->addComponent<Camera>();
        camera->size = 3.335f;
        std::vector<std::shared_ptr<Sprite>> pictures;
        for (auto [path, at] : {std::pair{"garden", Vec3{0, 1, 0}}, std::pair{"red_square", Vec3{-1, -1.5f, 0}}}) {
            auto* o = GameObject::create(path);
            o->transform().setPosition(at);
            pictures.push_back(ctx.resources().load<Sprite>(path));
            o->addComponent<SpriteRenderer>(pictures.back());
        }
        auto frame = [&ctx](Display& d) {
            ctx.update(1.0f / 60);
            d.render(ctx);
            ctx.endFrame();
        };
        auto shot = [](const Display& d) {
            std::vector<Color> all;
            for (int y = 0; y < d.pixelHeight(); ++y)
                for (int x = 0; x < d.pixelWidth(); ++x) all.push_back(d.readPixel(x, y));
            return all;
        };

        DisplayOptions options;
        options.width = c.width;
        options.height = c.height;
        int width = 0, height = 0;
        std::vector<Color> inWindow;
        {
            Display display(options);
            display.attach(ctx);
            EXPECT_EQ(display.window(), nullptr) << "no window before the first frame";
            frame(display);
            ASSERT_NE(display.window(), nullptr);
            EXPECT_EQ(display.picturesMadeInFrame(), c.madeInFrame);
            // Each taken once: made while the window opened, or by the frame itself.
            for (const auto& p : pictures) EXPECT_EQ(p->rasterizations(), 1) << p->path();
            width = display.pixelWidth();
            height = display.pixelHeight();
            inWindow = shot(display);
            display.detach(ctx);
        }
        if (c.madeInFrame > 0) {
            EXPECT_LT(width, c.width) << "the window did not open at the size asked for";
        }

        Display reference{headless(width, height)};
        reference.attach(ctx);
        frame(reference);
        const std::vector<Color> drawn = shot(reference);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i)
            if (!(drawn[i] == inWindow[i])) ++differing;
        EXPECT_EQ(differing, 0u) << "of " << width << " x " << height << " pixels";
        reference.detach(ctx);
    }
}

// Without a video device the first frame fails with the reason, and leaves no video behind:
// the display can still go, and asking again fails the same way.
TEST(WindowFirstFrame, AWindowThatCannotOpenFailsAtTheFirstFrameWithTheReason) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "no-such-driver");
    Context ctx;
    GameObject::create("Main Camera")->addComponent<Camera>();
    Display display{DisplayOptions{}};
    display.attach(ctx);
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            display.render(ctx);
            ADD_FAILURE() << "a window opened without a video device";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("no video device"), std::string::npos) << e.what();
        }
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
        EXPECT_EQ(display.window(), nullptr);
    }
    display.detach(ctx);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
}
