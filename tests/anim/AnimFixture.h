/*
 * Shared ground for the animation tests: a context stepped by hand in fixed frames, one object to
 * animate, and a journal in which callbacks record their order.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/tween/Tweens.h"

namespace animtest {

using Journal = std::vector<std::string>;

struct AnimFixture : ::testing::Test {
    // Declared before the manager, which takes it and so must be destroyed first.
    engine::Context ctx;
    engine::tween::TweenManager manager{ctx};
    engine::GameObject* obj = engine::GameObject::create("popup");
    Journal j;

    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) ctx.frame(dt);
    }
    /// Frames of `dt` until `seconds` have passed.
    void run(float seconds, float dt) { frames(static_cast<int>(std::ceil(seconds / dt - 1e-4f)), dt); }
    std::function<void()> note(std::string s) {
        // Captures the fixture itself, so the callback must not outlive the test.
        return [this, s] { j.push_back(s); };
    }
};

/// Grows the object's scale from 0 to 1 in `seconds`, linearly.
inline auto grow(float seconds) {
    return [seconds](engine::tween::Sequence& s, engine::GameObject& o) {
        s.append(engine::tween::scale(o.transform(), 1.0f, seconds).from(0.0f).setEase(engine::tween::Ease::Linear));
    };
}

}  // namespace animtest
