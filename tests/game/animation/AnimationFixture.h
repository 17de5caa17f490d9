#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderResources.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/animation/SpriteNumbers.h"

namespace animation_test {

/// A context with the game's assets, tweens and a root canvas; frames of 25 ms (40 fps).
struct AnimationFixture : ::testing::Test {
    static constexpr float kFrame = 0.025f;

    engine::Context ctx;
    engine::tween::TweenManager tweens{ctx};
    engine::Canvas* canvas = nullptr;

    AnimationFixture() {
        ctx.resources().addRoot(ASSETS_DIR);
        engine::registerRenderResources(ctx.resources());
        canvas = engine::GameObject::create("Canvas")->addComponent<engine::Canvas>();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) ctx.frame(kFrame);
    }
    /// Whole frames for `seconds` of game time.
    void play(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }
};

/// What the display shows: its visible children in child order, read back from their sprites.
inline std::string shown(const SpriteNumbers& n) {
    std::string out;
    const engine::GameObject* o = n.gameObject();
    for (std::size_t i = 0; i < o->childCount(); ++i) {
        const engine::GameObject* c = o->child(i);
        if (!c->activeSelf()) continue;
        const engine::Image* img = c->getComponent<engine::Image>();
        if (!img) continue;
        char ch = '?';
        if (n.CommaObj && img->sprite == n.CommaObj->sprite) ch = ',';
        for (std::size_t d = 0; d < n.NumSprite.size(); ++d)
            if (img->sprite == n.NumSprite[d]) ch = static_cast<char>('0' + d);
        out += ch;
    }
    return out;
}

inline int visibleDigits(const SpriteNumbers& n) {
    int count = 0;
    for (const engine::Image* img : n.NumObjs) count += img->gameObject()->activeSelf() ? 1 : 0;
    return count;
}

}  // namespace animation_test
