#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/DesktopHost.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEventSystem.h"

// A real window of SDL's dummy video driver, so the window's own size reports, its size
// events and the renderer's output size are SDL's, without an X server. The
// window is resized and toggled as a player would; every check compares where the
// pointer lands with where the frame was drawn.

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr Color kBar{1, 1, 1}, kArea{1, 0, 0}, kButton{0, 0, 1};

bool isColor(Color c, Color want) {
    return std::abs(c.r - want.r) < 0.1f && std::abs(c.g - want.g) < 0.1f && std::abs(c.b - want.b) < 0.1f;
}

/// Pixels of the drawn frame, rows from the top, inclusive bounds.
struct PixelBox {
    int x0, y0, x1, y1;
};

struct WindowFixture : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("catnap-window-" + std::to_string(::getpid()));
    Context ctx;
    Input input;
    std::optional<DesktopHost> host;
    int clicks = 0;

    void SetUp() override { open(false); }
    /// A 750 x 1334 window (smaller on a smaller screen) showing a camera and a button.
    void open(bool fullscreen) {
        if (host) TearDown();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        fs::create_directories(dir);
        AppOptions options;
        options.width = 750;
        options.height = 1334;
        options.fullscreen = fullscreen;
        host.emplace(options, dir, dir);
        ctx.provide<Input>(&input);
        host->attach(ctx);
        display().setBarColor(kBar);
        auto* camera = GameObject::create("Main Camera")->addComponent<Camera>();
        camera->backgroundColor = kArea;
        // A centred 100 x 100 button of the 375 x 667 layout.
        auto* canvas = GameObject::create("Canvas")->addComponent<Canvas>();
        GameObject* b = GameObject::create("Button", canvas->gameObject());
        b->addComponent<Image>()->color = kButton;
        b->addComponent<Button>()->onClick.add([this] { ++clicks; });
        frame();  // the first frame opens the window
    }
    void TearDown() override {
        host->detach(ctx);
        host.reset();
        fs::remove_all(dir);
    }

    Display& display() { return host->display(); }
    SDL_Window* window() { return display().window(); }

    void frame() {
        host->pollEvents(input);
        input.beginFrame();
        ctx.update(1.0f / 60);
        host->render(ctx);
        ctx.endFrame();
    }
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    }
    static void finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 5;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }

    /// Where pixels of this colour were drawn; none if nowhere.
    std::optional<PixelBox> drawn(bool (*match)(Color)) {
        const Display& d = display();
        std::optional<PixelBox> box;
        for (int y = 0; y < d.pixelHeight(); ++y)
            for (int x = 0; x < d.pixelWidth(); ++x) {
                if (!match(d.readPixel(x, y))) continue;
                if (!box) box = PixelBox{x, y, x, y};
                box->x0 = std::min(box->x0, x);
                box->y0 = std::min(box->y0, y);
                box->x1 = std::max(box->x1, x);
                box->y1 = std::max(box->y1, y);
            }
        return box;
    }
    /// A pixel of the drawn frame (top-left origin) in window coordinates, as the window shows it.
    Vec2 toWindow(float px, float py) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window(), &w, &h);
        return {px * static_cast<float>(w) / static_cast<float>(display().pixelWidth()),
                py * static_cast<float>(h) / static_cast<float>(display().pixelHeight())};
    }
    /// The mouse moved to a window point: where in the layout the game hears it.
    Vec2 pointerAt(Vec2 window) {
        mouse(SDL_MOUSEMOTION, static_cast<int>(window.x), static_cast<int>(window.y));
        frame();
        return display().screenToLayout(input.mousePosition());
    }
};

using WindowGeometry = WindowFixture;

}  // namespace

TEST_F(WindowGeometry, ThePointerLandsWhereTheFrameWasDrawnAfterLiveResizes) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> sizes;  // the window's sizes in turn, from 750 x 1334
    } cases[] = {
        {"wide", {{1000, 700}}},
        {"wide then tall", {{1000, 700}, {500, 1300}}},
        {"tall then back", {{500, 1300}, {750, 1334}}},
        {"same width twice", {{600, 1067}, {600, 1300}}},
        {"very narrow", {{1500, 400}, {120, 1300}}},
        {"very wide", {{2000, 150}}},
        {"one pixel", {{1, 1}}},
        {"one pixel and back", {{1, 1}, {900, 900}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_SetWindowSize(window(), 750, 1334);
        frame();
        for (auto [w, h] : c.sizes) {
            SDL_SetWindowSize(window(), w, h);
            frame();
        }
        const auto [w, h] = c.sizes.back();
        ASSERT_EQ(display().pixelWidth(), w);
        ASSERT_EQ(display().pixelHeight(), h);

        const auto area = drawn([](Color px) { return !isColor(px, kBar); });
        ASSERT_TRUE(area) << "the game area is drawn";
        // One drawn pixel in layout units: the pointer is right to within it.
        const float tx = 375.0f / static_cast<float>(area->x1 - area->x0 + 1);
        const float ty = 667.0f / static_cast<float>(area->y1 - area->y0 + 1);
        struct Point {
            float px, py;  // a drawn pixel's top-left corner
            Vec2 layout;   // where the game should hear it
        } points[] = {
            {static_cast<float>(area->x0), static_cast<float>(area->y0), {0, 0}},
            {static_cast<float>(area->x1), static_cast<float>(area->y0), {375 - tx, 0}},
            {static_cast<float>(area->x0), static_cast<float>(area->y1), {0, 667 - ty}},
            {static_cast<float>(area->x1), static_cast<float>(area->y1), {375 - tx, 667 - ty}},
            {(static_cast<float>(area->x0 + area->x1 + 1)) / 2, (static_cast<float>(area->y0 + area->y1 + 1)) / 2,
             {187.5f, 333.5f}},
        };
        for (const Point& p : points) {
            const Vec2 at = pointerAt(toWindow(p.px, p.py));
            EXPECT_NEAR(at.x, p.layout.x, tx) << "pixel " << p.px << ", " << p.py;
            EXPECT_NEAR(at.y, p.layout.y, ty) << "pixel " << p.px << ", " << p.py;
        }

        // A finger at the centre of the window's drawn area lands on the same point.
        const Vec2 centre = toWindow(points[4].px, points[4].py);
        finger(SDL_FINGERDOWN, centre.x / static_cast<float>(w), centre.y / static_cast<float>(h));
        frame();
        ASSERT_EQ(input.touchCount(), 1);
        const Vec2 touched = display().screenToLayout(input.getTouch(0).position);
        EXPECT_NEAR(touched.x, 187.5f, tx);
        EXPECT_NEAR(touched.y, 333.5f, ty);
        finger(SDL_FINGERUP, centre.x / static_cast<float>(w), centre.y / static_cast<float>(h));
        frame();
        frame();

        // The button clicks where it was drawn, and not beside it.
        const auto button = drawn([](Color px) { return isColor(px, kButton); });
        if (!button || button->x1 - button->x0 < 4) continue;  // too small a window to aim at it
        const Vec2 on = toWindow(static_cast<float>(button->x0 + button->x1 + 1) / 2,
                                 static_cast<float>(button->y0 + button->y1 + 1) / 2);
        const Vec2 beside = toWindow(static_cast<float>(button->x1 + 2), static_cast<float>(button->y1 + 2));
        clicks = 0;
        for (Vec2 at : {on, beside}) {
            mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x), static_cast<int>(at.y));
            frame();
            mouse(SDL_MOUSEBUTTONUP, static_cast<int>(at.x), static_cast<int>(at.y));
            frame();
        }
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(WindowGeometry, FullScreenTwiceBringsBackTheWindowAndTheGameAreaFollows) {
    SDL_Rect screen;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0) << SDL_GetError();
    for (auto [w, h] : {std::pair{700, 600}, std::pair{300, 700}}) {
        SDL_SetWindowSize(window(), w, h);
        SDL_SetWindowPosition(window(), 20, 30);
        frame();
        const Rect windowedArea = display().gameArea();

        host->toggleFullscreen();
        frame();
        EXPECT_TRUE(display().fullscreen());
        EXPECT_EQ(display().pixelWidth(), screen.w);
        EXPECT_EQ(display().pixelHeight(), screen.h);
        EXPECT_EQ(display().gameArea(), ScreenGeometry::fit(screen.w, screen.h).gameArea);
        const auto area = drawn([](Color px) { return !isColor(px, kBar); });
        ASSERT_TRUE(area);
        EXPECT_EQ(area->x1 - area->x0 + 1, static_cast<int>(display().gameArea().w)) << "drawn for the screen";

        host->toggleFullscreen();
        frame();
        EXPECT_FALSE(display().fullscreen());
        int ww = 0, wh = 0, x = 0, y = 0;
        SDL_GetWindowSize(window(), &ww, &wh);
        SDL_GetWindowPosition(window(), &x, &y);
        EXPECT_EQ(ww, w);
        EXPECT_EQ(wh, h);
        EXPECT_EQ(x, 20);
        EXPECT_EQ(y, 30);
        EXPECT_EQ(display().pixelWidth(), w);
        EXPECT_EQ(display().gameArea(), windowedArea);
        const Vec2 centre = pointerAt(toWindow(windowedArea.x + windowedArea.w / 2,
                                               static_cast<float>(h) - windowedArea.y - windowedArea.h / 2));
        EXPECT_NEAR(centre.x, 187.5f, 375 / windowedArea.w);
        EXPECT_NEAR(centre.y, 333.5f, 667 / windowedArea.h);
    }

    // Started in full screen, the first toggle gives the portrait window it would have opened.
    open(true);
    frame();
    EXPECT_TRUE(display().fullscreen());
    EXPECT_EQ(display().pixelHeight(), screen.h);
    host->toggleFullscreen();
    frame();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window(), &ww, &wh);
    EXPECT_LT(ww, wh);
    EXPECT_EQ(display().pixelWidth(), ww);
    EXPECT_NEAR(display().gameArea().w, static_cast<float>(ww), 1) << "no bars beside the portrait area";
}
