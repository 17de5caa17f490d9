#pragma once
#include <concepts>
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

/// Making tweens. Every function starts a tween in the current context's TweenManager;
/// it runs from this frame on with the default easing (out-quad), once, unless the
/// returned handle says otherwise:
///
///     tween::localMove(piece->transform(), {0, 1.2f, 0}, 0.3f).setEase(Ease::OutQuint)
///         .onComplete([this] { landed(); });
///
/// Tweens of a transform or a colour target die with its object, silently.
namespace engine::tween {

/// Any value behind a getter and a setter. Link it to whatever the two functions touch.
template <Tweenable T>
TweenHandle to(std::function<T()> get, std::function<void(T)> set, T end, float seconds) {
    auto node = std::make_shared<detail::ValueTween<T>>(std::move(get), std::move(set), end, seconds);
    TweenManager::current().add(node);
    return TweenHandle(node);
}

/// A value from `start` to `end`, handed to `onValue` at every step.
template <Tweenable T>
TweenHandle value(T start, T end, float seconds, std::function<void(T)> onValue) {
    auto current = std::make_shared<T>(start);
    auto h = to<T>([current] { return *current; },
                   [current, fn = std::move(onValue)](T v) {
                       *current = v;
                       if (fn) fn(v);
                   },
                   end, seconds);
    return h;
}

/// Calls `fn` after `seconds`.
TweenHandle delayedCall(float seconds, std::function<void()> fn);

/// An empty sequence, running from this frame on.
Sequence sequence();

// --- transforms (linked to the object; target: the transform) ----------------------------
TweenHandle localMove(Transform& t, Vec3 to, float seconds);
TweenHandle move(Transform& t, Vec3 to, float seconds);  ///< world position
TweenHandle scale(Transform& t, Vec3 to, float seconds);  ///< local scale
TweenHandle scale(Transform& t, float to, float seconds);
TweenHandle localRotate(Transform& t, float degrees, float seconds);
TweenHandle rotate(Transform& t, float degrees, float seconds);  ///< world rotation

// --- colours of renderers and images ------------------------------------------------------
template <typename T>
concept ColorTarget = requires(T& t, const T& c, Color col) {
    { c.color() } -> std::convertible_to<Color>;
    t.setColor(col);
    { c.lifeFlag() } -> std::convertible_to<const std::shared_ptr<LifeFlag>&>;
};

/// The whole colour, alpha included. Linked to `target`, which is also its target.
template <ColorTarget T>
TweenHandle tweenColor(T& target, Color to, float seconds) {
    T* p = &target;
    return tween::to<Color>([p] { return p->color(); }, [p](Color c) { p->setColor(c); }, to, seconds)
        .link(target.lifeFlag())
        .setTarget(p);
}

/// Only the alpha: the colour's other channels stay as they are at every step.
template <ColorTarget T>
TweenHandle tweenAlpha(T& target, float to, float seconds) {
    T* p = &target;
    return tween::to<float>([p] { return p->color().a; },
                            [p](float a) {
                                Color c = p->color();
                                c.a = a;
                                p->setColor(c);
                            },
                            to, seconds)
        .link(target.lifeFlag())
        .setTarget(p);
}

// --- killing --------------------------------------------------------------------------------
/// Kills the running tweens (not those inside sequences) whose target is `target`.
int killTweensOf(const void* target, bool complete = false);
/// Those of the object and of its transform.
int killTweensOf(GameObject& object, bool complete = false);

}  // namespace engine::tween
