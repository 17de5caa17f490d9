/*
 * Sets up an engine context in which the sky runs without a window or sound, and gives the tests
 * helpers to move time and compare colours. The constructor registers resources, audio, the sky
 * template and two scenes; loading a scene calls place(), which builds a camera and hands it to
 * the sky. Tests then call seconds() or frames(), since nothing moves between frames.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderResources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenManager.h"
#include "game/sky/SkyController.h"
#include "game/sky/SkyTemplate.h"

namespace sky_test {

using engine::Color;

/// A context with the game's assets and silent audio, a fixed step of `kStep` seconds
/// and two scenes that place the sky as the game's do: 0 stands for the title, 1 for
/// any other screen.
struct SkyFixture : ::testing::Test {
    static constexpr float kStep = 0.05f;

    // Declared first and so destroyed last: tweens is built on it, and the audio is uninstalled
    // from it.
    engine::Context ctx;
    engine::tween::TweenManager tweens{ctx};
    engine::AudioSystem audio{true};
    engine::LogCapture log;
    int games = 0;

    SkyFixture() {
        ctx.resources().addRoot(ASSETS_DIR);
        engine::registerRenderResources(ctx.resources());
        engine::registerAudioResources(ctx.resources(), audio);
        audio.install(ctx);
        ctx.time().setFixedStep(kStep);
        registerSkyTemplate(ctx.prefabs());
        // The order of adding gives the scene indices: Title is 0, Cats is 1.
        for (const char* name : {"Title", "Cats"})
            ctx.scenes().add(name, [this](engine::Context&) { place(); });
    }
    ~SkyFixture() override { audio.uninstall(ctx); }

    /// What a scene builder does: its camera and the sky behind it.
    engine::Camera* place() {
        auto* o = engine::GameObject::create("Background Camera");
        o->transform().setLocalPosition({0, 0, -10});
        auto* cam = o->addComponent<engine::Camera>();
        SkyController::Place(cam);
        // An earlier sky may still be in charge after Place, so the game count goes to whichever
        // one Intc returns.
        if (SkyController* sky = SkyController::Intc()) sky->TotalGameCount = [this] { return games; };
        return cam;
    }
    engine::Camera* camera() const { return SkyController::Intc() ? SkyController::Intc()->BgCamera.get() : nullptr; }

    void seconds(float s) {
        // Rounds to whole frames, because a float quotient can fall just under an integer: 0.45 s
        // must give 9 frames, not 8.
        for (int i = 0, n = static_cast<int>(std::lround(s / kStep)); i < n; ++i) ctx.frame(0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ctx.frame(0);
    }
};

// Alpha counts too, which the cloud checks need, and a difference equal to eps passes.
inline bool near(Color a, Color b, float eps = 0.01f) {
    return std::abs(a.r - b.r) <= eps && std::abs(a.g - b.g) <= eps && std::abs(a.b - b.b) <= eps &&
           std::abs(a.a - b.a) <= eps;
}

inline ::testing::AssertionResult sameColor(Color a, Color b, float eps = 0.01f) {
    if (near(a, b, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") is not ("
                                         << b.r << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}

}  // namespace sky_test
