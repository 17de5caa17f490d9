/*
 * Gives each tween test a fresh context with its own manager, a float to animate and a journal for
 * callbacks, so that nothing carries over between tests.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

using Journal = std::vector<std::string>;

/// A colour target as renderers and images are.
struct Tint : engine::Component {
    engine::Color c = engine::Color::white();
    engine::Color color() const { return c; }
    void setColor(engine::Color v) { c = v; }
};

struct TweenFixture : ::testing::Test {
    // Declared first: the manager is built on it, and since members are destroyed in reverse, the
    // manager goes before its context.
    engine::Context ctx;
    engine::tween::TweenManager manager{ctx};
    engine::GameObject* obj = engine::GameObject::create("obj");
    Journal j;
    float x = 0;

    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) ctx.frame(dt);
    }
    std::function<void()> note(std::string s) {
        return [this, s] { j.push_back(s); };
    }
    /// A tween of `x`, linear unless told.
    engine::tween::TweenHandle tweenX(float to, float seconds) {
        // The parameter `to` hides the function of the same name, hence the full qualification.
        return engine::tween::to<float>([this] { return x; }, [this](float v) { x = v; }, to, seconds)
            .setEase(engine::tween::Ease::Linear);
    }
};

}  // namespace tweentest
