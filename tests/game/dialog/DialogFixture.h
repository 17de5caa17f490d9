#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Context.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/RenderResources.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiEventSystem.h"
#include "game/dialog/Dialog.h"
#include "game/dialog/DialogTemplate.h"
#include "tests/render/HeadlessDisplay.h"

namespace dialogtest {

/// The game's assets, fonts and dialog template on a headless 375 x 667 frame (one
/// layout unit a pixel), a canvas as the dialogs' default parent, 40 frames a second.
struct DialogFixture : ::testing::Test {
    static constexpr float DT = 0.025f;
    engine::Context ctx;
    engine::tween::TweenManager tweens{ctx};
    engine::Display display{render_test::headless(375, 667)};
    engine::FontLibrary fonts;
    engine::Input input;
    engine::UiEventSystem events{ctx};
    engine::Canvas* canvas = nullptr;

    DialogFixture() : DialogFixture(std::filesystem::path()) {}
    /// With resources in `overlay` found before the game's own (none when empty).
    explicit DialogFixture(const std::filesystem::path& overlay) {
        display.attach(ctx);
        ctx.provide<engine::FontLibrary>(&fonts);
        ctx.provide<engine::Input>(&input);
        if (!overlay.empty()) ctx.resources().addRoot(overlay);
        ctx.resources().addRoot(ASSETS_DIR);
        engine::registerRenderResources(ctx.resources());
        ctx.time().setFixedStep(DT);
        DialogTemplate::registerTemplate(ctx.prefabs());
        canvas = engine::GameObject::create("Canvas")->addComponent<engine::Canvas>();
        Dialog::DefaultParent = canvas->gameObject();
    }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            input.beginFrame();
            ctx.update(DT);
            display.render(ctx);
            ctx.endFrame();
        }
    }
    /// Frames until `seconds` have passed.
    void run(float seconds) { frames(static_cast<int>(seconds / DT + 0.999f)); }

    /// The centre of an object's rectangle in screen pixels.
    engine::Vec2 centreOf(engine::GameObject* o) {
        canvas->updateLayout();
        engine::Rect r = engine::RectLayout::of(o).screenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    /// A mouse press and release at a screen point, one frame each.
    void click(engine::Vec2 screen) {
        input.mouseButton(0, true, screen);
        frames();
        input.mouseButton(0, false, screen);
        frames();
    }
    void click(engine::GameObject* o) { click(centreOf(o)); }
};

}  // namespace dialogtest
