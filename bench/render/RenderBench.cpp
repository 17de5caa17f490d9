// Frame time of a game-like scene, headless: ~150 world sprites (a 10 x 10 board of
// chips, pieces, sky, a few turned cats) under one camera, and a canvas with 10
// labels and 10 images over it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "tests/render/HeadlessDisplay.h"

using namespace engine;

namespace {

// The 180-unit view box is drawn at 45 x 45, so four units here make one unit of the picture: the
// outer 4-unit margin comes out as 1.
const char* const kChip = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="45" height="45" viewBox="0 0 180 180">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#F7D7A0"/><stop offset="1" stop-color="#B9793B"/></linearGradient></defs>
  <rect x="4" y="4" width="172" height="172" rx="25" fill="url(#g)"/>
  <rect x="16" y="16" width="148" height="140" rx="18" fill="#E9B872"/></svg>)svg";
const char* const kCloud = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">
  <ellipse cx="70" cy="60" rx="60" ry="35" fill="#FFFFFF" fill-opacity="0.9"/>
  <ellipse cx="130" cy="50" rx="55" ry="40" fill="#FFFFFF" fill-opacity="0.9"/></svg>)svg";
const char* const kCat = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="45" height="45" viewBox="0 0 90 90">
  <path d="M15 30 L25 5 L40 25 L50 25 L65 5 L75 30 Z" fill="#F3A24B" stroke="#5A3B22" stroke-width="2"/>
  <circle cx="45" cy="50" r="32" fill="#F3A24B" stroke="#5A3B22" stroke-width="2"/>
  <circle cx="33" cy="45" r="4" fill="#5A3B22"/><circle cx="57" cy="45" r="4" fill="#5A3B22"/></svg>)svg";
const char* const kButton = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">
  <rect x="0" y="0" width="48" height="48" rx="12" fill="#FF8A5B"/></svg>)svg";

// The members are constructed in the order written, so the context, display and fonts all exist
// before the constructor's body registers the last two with the first. `score` borrows the first
// label's text component so that a benchmark can rewrite it between frames.
struct Scene {
    Context ctx;
    Display display;
    FontLibrary fonts;
    Text* score = nullptr;

    explicit Scene(int width, int height) : display(render_test::headless(width, height)) {
        display.attach(ctx);
        ctx.provide<FontLibrary>(&fonts);
        auto chip = Sprite::fromSvg(kChip), cloud = Sprite::fromSvg(kCloud), cat = Sprite::fromSvg(kCat);
        auto button = Sprite::fromSvg(kButton);
        // The border equals the corner radius of the button picture (rx 12 in 48 x 48), which
        // leaves a 24 x 24 centre free of rounded corners.
        button->border = {12, 12, 12, 12};

        auto* cam = GameObject::create("Main Camera")->addComponent<Camera>();
        cam->backgroundColor = Color::hex(0xA9D8F0);
        // Every object made from one picture shares the same Sprite; only position, order and turn
        // differ. The four loops below add 20 + 100 + 15 + 15 = 150 sprites.
        auto add = [&](const std::shared_ptr<Sprite>& s, Vec3 at, int order, float degrees = 0) {
            auto* o = GameObject::create("Sprite");
            o->transform().setPosition(at);
            o->transform().setLocalRotation(degrees);
            o->addComponent<SpriteRenderer>(s)->sortingOrder = order;
        };
        // Five columns by four rows, at the lowest sorting order: i = 7 is column 2, row 1, at
        // about (0.1, 2.3).
        for (int i = 0; i < 20; ++i) add(cloud, {-2.5f + static_cast<float>(i % 5) * 1.3f, 1.5f + static_cast<float>(i / 5) * 0.8f}, -10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) add(chip, {-2.25f + 0.5f * static_cast<float>(x), 0.5f - 0.5f * static_cast<float>(y)}, 0);
        // Fifteen chips wrap after nine, giving a row of nine at y = -4.2 and one of six at y =
        // -3.75.
        for (int i = 0; i < 15; ++i) add(chip, {-2 + 0.5f * static_cast<float>(i % 9), -4.2f + 0.45f * static_cast<float>(i / 9)}, 5);
        // The cats use the board's own column and row spacing, and 10 and 7 share no factor, so no
        // two of the 15 land on one cell. For i = 12 that is column 2, row 5, at (-1.25, -2),
        // turned by 84 degrees; only i = 0 stays upright.
        for (int i = 0; i < 15; ++i) add(cat, {-2.25f + 0.5f * static_cast<float>(i % 10), 0.5f - static_cast<float>(i % 7) * 0.5f}, 10, static_cast<float>(i * 7));

        auto* canvas = GameObject::create("Canvas")->addComponent<Canvas>();
        for (int i = 0; i < 10; ++i) {
            auto* img = GameObject::create("Button", canvas->gameObject());
            // Two columns of five, measured from the bottom centre: i = 7 sits at x = 90, y = 130.
            RectLayout::of(img).anchor({0.5f, 0}, {150, 44}, {i < 5 ? -90.0f : 90.0f, 30.0f + 50.0f * static_cast<float>(i % 5)});
            img->addComponent<Image>(button);
            auto* label = GameObject::create("Label", canvas->gameObject());
            RectLayout::of(label).anchor({0.5f, 1}, {300, 24}, {0, -30.0f - 26.0f * static_cast<float>(i)});
            // Labels 1, 4 and 7 are Japanese. The font line repeats the same i % 3 test, so change
            // both together to keep each text with its font.
            auto* t = label->addComponent<Text>(i == 0 ? "Score 0" : i % 3 == 1 ? "ねこのレベル " + std::to_string(i) : "Best score " + std::to_string(i * 1000));
            t->font = i % 3 == 1 ? "NotoSansCJK-JP" : "NotoSans";
            t->color = Color::hex(0x5A3B22);
            if (i == 0) score = t;
        }
        // One frame is run here, ahead of the timed loops, so what only a first frame has to do is
        // not measured.
        frame();
    }
    void frame() {
        // The step is fixed at 25 ms whatever the real frame took, so game time advances equally
        // in every iteration.
        ctx.update(1.0f / 40);
        display.invalidate();  // a still scene is drawn each time all the same
        display.render(ctx);
        ctx.endFrame();
    }
};

void frameArgs(benchmark::internal::Benchmark* b) {
    // The second size doubles both sides of the first, hence four times the pixels, which shows
    // how the cost grows with area.
    b->Args({375, 667})->Args({750, 1334})->Unit(benchmark::kMillisecond);
}

void BM_StaticFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) scene.frame();
}
BENCHMARK(BM_StaticFrame)->Apply(frameArgs);

// The score label changes every frame, so its text is laid out and rendered anew.
void BM_FrameWithChangingScore(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    int score = 0;
    for (auto _ : state) {
        // The score is raised before it is written, so even the first iteration shows "Score 10"
        // and differs from the "Score 0" drawn during construction.
        scene.score->text = "Score " + std::to_string(score += 10);
        scene.frame();
    }
}
BENCHMARK(BM_FrameWithChangingScore)->Apply(frameArgs);

}  // namespace
