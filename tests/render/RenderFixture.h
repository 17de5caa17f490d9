#pragma once
#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderResources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "tests/render/HeadlessDisplay.h"

namespace render_test {

using namespace engine;

inline ::testing::AssertionResult near(Color actual, Color expected, float tolerance = 0.03f) {
    const bool ok = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                    std::abs(actual.b - expected.b) <= tolerance;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected ("
                                         << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

constexpr Color kRed{1, 0, 0}, kBlue{0, 0, 1}, kGreen{0, 1, 0}, kBlack{0, 0, 0}, kWhite{1, 1, 1};

/// A headless 375 x 667 frame (the game area exactly) and a camera at the origin that
/// shows 100 frame pixels per world unit: the world origin is the frame's centre,
/// (187.5, 333.5) from the top left.
struct RenderFixture : ::testing::Test {
    Context ctx;
    Display display{headless(375, 667)};
    Camera* camera = nullptr;

    RenderFixture() {
        ctx.random().seed(7);
        display.attach(ctx);
        ctx.resources().addRoot(CATNAP_RENDER_FIXTURES);
        registerRenderResources(ctx.resources());
        camera = GameObject::create("Main Camera")->addComponent<Camera>();
        camera->size = 3.335f;
        camera->backgroundColor = kBlack;
    }

    SpriteRenderer* sprite(const std::string& path, Vec3 at, int order = 0, GameObject* parent = nullptr) {
        auto* o = GameObject::create(path, parent);
        o->transform().setPosition(at);
        auto* r = o->addComponent<SpriteRenderer>(ctx.resources().load<Sprite>(path));
        r->sortingOrder = order;
        return r;
    }
    void frame() {
        ctx.update(1.0f / 60);
        display.render(ctx);
        ctx.endFrame();
    }
    /// A world point's pixel on the frame (rows from the top).
    Color at(Vec2 world) const {
        const Vec3 s = camera->worldToScreen({world.x, world.y, 0});
        return display.readPixel(static_cast<int>(s.x), static_cast<int>(static_cast<float>(display.pixelHeight()) - s.y));
    }
};

}  // namespace render_test
