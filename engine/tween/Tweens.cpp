/*
 * Builds the ready-made tweens on the generic to(). The transform functions each supply a getter
 * and a setter, and a shared helper adds the link and the target. The node is already in the
 * manager when its handle comes back, so chained calls set up a tween that is waiting for its next
 * tick.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/SequenceNode.h"

namespace engine::tween {
namespace {

TweenHandle onTransform(Transform& t, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                        float seconds) {
    // The getter and setter hold a bare Transform pointer. The link to the game object ends the
    // tween before either is called on a dead transform.
    return to<Vec3>(std::move(get), std::move(set), end, seconds).link(*t.gameObject()).setTarget(&t);
}

TweenHandle onTransform(Transform& t, std::function<float()> get, std::function<void(float)> set, float end,
                        float seconds) {
    return to<float>(std::move(get), std::move(set), end, seconds).link(*t.gameObject()).setTarget(&t);
}

}  // namespace

// No link or target is set here, so killTweensOf() cannot find the call. Link the handle when fn
// uses an object that may die first. A wait of 0 or less runs fn on the first tick.
TweenHandle delayedCall(float seconds, std::function<void()> fn) {
    // A tween of nothing: its length is the wait.
    return to<float>([] { return 0.0f; }, [](float) {}, 0.0f, seconds).setEase(Ease::Linear).onComplete(std::move(fn));
}

Sequence sequence() {
    auto node = std::make_shared<detail::SequenceNode>();
    TweenManager::current().add(node);
    return Sequence(node);
}

TweenHandle localMove(Transform& t, Vec3 to, float seconds) {
    Transform* p = &t;
    return onTransform(t, [p] { return p->localPosition(); }, [p](Vec3 v) { p->setLocalPosition(v); }, to, seconds);
}

TweenHandle move(Transform& t, Vec3 to, float seconds) {
    Transform* p = &t;
    return onTransform(t, [p] { return p->position(); }, [p](Vec3 v) { p->setPosition(v); }, to, seconds);
}

TweenHandle scale(Transform& t, Vec3 to, float seconds) {
    Transform* p = &t;
    return onTransform(t, [p] { return p->localScale(); }, [p](Vec3 v) { p->setLocalScale(v); }, to, seconds);
}

TweenHandle scale(Transform& t, float to, float seconds) { return scale(t, Vec3{to, to, to}, seconds); }

TweenHandle localRotate(Transform& t, float degrees, float seconds) {
    Transform* p = &t;
    // Angles are blended as plain numbers: from 350 to 10 the value falls through 180 instead of
    // crossing 360.
    return onTransform(t, [p] { return p->localRotation(); }, [p](float d) { p->setLocalRotation(d); }, degrees,
                       seconds);
}

TweenHandle rotate(Transform& t, float degrees, float seconds) {
    Transform* p = &t;
    return onTransform(t, [p] { return p->rotation(); }, [p](float d) { p->setRotation(d); }, degrees, seconds);
}

int killTweensOf(const void* target, bool complete) {
    return TweenManager::current().killTweensOf(target, complete);
}

int killTweensOf(GameObject& object, bool complete) {
    auto& m = TweenManager::current();
    // A tween has one target, so none is counted twice. The second call takes a fresh snapshot and
    // also catches tweens of the transform started by callbacks of the first.
    return m.killTweensOf(&object, complete) + m.killTweensOf(&object.transform(), complete);
}

}  // namespace engine::tween
