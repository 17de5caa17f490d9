#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/core/Context.h"
#include "engine/render/Display.h"
#include "engine/render/RenderResources.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "game/dialog/Dialog.h"
#include "game/dialog/DialogTemplate.h"
#include "game/scenes/SceneCommon.h"
#include "tests/render/HeadlessDisplay.h"

namespace {

/// A headless screen of the given size with the game's assets, fonts and dialog template.
struct Screen {
    engine::Context ctx;
    engine::tween::TweenManager tweens{ctx};
    engine::Display display;
    engine::FontLibrary fonts;
    explicit Screen(int width, int height) : display(render_test::headless(width, height)) {
        display.attach(ctx);
        ctx.provide<engine::FontLibrary>(&fonts);
        ctx.resources().addRoot(CATNAP_ASSETS_DIR);
        engine::registerRenderResources(ctx.resources());
        ctx.time().setFixedStep(0.025f);
        DialogTemplate::registerTemplate(ctx.prefabs());
        SceneCommon::mainCamera();
        Dialog::DefaultParent = engine::GameObject::create("Canvas")->addComponent<engine::Canvas>()->gameObject();
    }
    void frame() {
        ctx.update(0.025f);
        display.render(ctx);
        ctx.endFrame();
    }
};

/// The hitch a player sees when a dialog opens: building it from the template with a
/// title, a two-line body, a picture and two buttons and laying its text out (the frame
/// of Show), then its first visible frame, where every text is rasterised. The whole
/// opening (11 frames at 40 per second) is also timed; its slowest frame is a counter.
void BM_DialogOpening(benchmark::State& state) {
    Screen s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const int frames = static_cast<int>(state.range(2));
    auto picture = s.ctx.resources().load<engine::Sprite>("UI/ItemChange");
    s.frame();
    double slowest = 0;
    for (auto _ : state) {
        Dialog* d = Dialog::CreateAndShow({"Use a Swap?", "A Swap changes the waiting\nblocks into small ones.",
                                           Dialog::BtnSetting{"Not now", nullptr}, Dialog::BtnSetting{"Use", nullptr},
                                           Dialog::ImageSetting{picture, Dialog::SpriteSize::S}});
        for (int f = 0; f < frames; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            s.frame();
            slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        state.PauseTiming();
        d->gameObject()->destroy();
        s.frame();
        state.ResumeTiming();
    }
    state.counters["slowest_frame_ms"] = slowest;
}
// Create and the first visible frame; the whole opening; the opening and 20 frames open.
BENCHMARK(BM_DialogOpening)
    ->Args({375, 667, 2})
    ->Args({375, 667, 11})
    ->Args({375, 667, 31})
    ->Args({750, 1334, 2})
    ->Args({750, 1334, 11})
    ->Args({750, 1334, 31})
    ->Unit(benchmark::kMillisecond);

}  // namespace
