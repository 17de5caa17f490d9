/*
 * Builds the flying cats and runs their flights. The static operations find the manager, get a cat
 * from the stack or a fresh copy, and start it with a callback that first runs the caller's and
 * then stacks or destroys the cat. The animation clips fire named events, which makeTemplate binds
 * to the cat's methods; the last event of the landing clip is what brings that callback about. A
 * cat therefore stays in use until its landing clip has ended.
 */
#include "game/chara/CharaGoToChip.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

// The angle of the rocking and the seconds one swing takes.
constexpr float kWobble = 9, kWobbleHalf = 0.16f;
/// The cat swells, then shrinks into the chip; it is inside at kInside, done at kInEnd.
constexpr float kSwell = 0.1f, kShrink = 0.2f, kInside = 0.22f, kInEnd = 0.32f;
constexpr int kSparkles = 4;

SpriteRenderer* part(GameObject* parent, const char* name, const char* picture, int order) {
    auto* o = GameObject::create(name, parent);
    auto* r = o->addComponent<SpriteRenderer>(parent->context().resources().load<Sprite>(picture));
    r->sortingOrder = order;
    return r;
}

/// Back to the template's look: a reused cat starts whole, upright and opaque.
void resetLook(GameObject& o) {
    for (auto* r : o.getComponentsInChildren<SpriteRenderer>(true)) r->color.a = 1;
    // Landing leaves the body at scale 0.2, so its size has to be restored along with the tilt
    // from flight.
    if (auto* body = o.findChild("Body")) {
        body->transform().setLocalScale(1.0f);
        body->transform().setLocalRotation(0);
    }
    // The ordinary cat has no glow, hence the check.
    if (auto* glow = o.findChild("Glow")) glow->transform().setLocalScale(1.0f);
}

// Builds the states Idle, GoToChip and InCat. The clips look up "Body" and "Glow" by name and use
// them unchecked, so makeTemplate must keep those names, and `newCat` must match the template the
// controller is used with.
std::shared_ptr<anim::AnimatorController> controller(bool newCat) {
    anim::AnimationClip idle{[](tween::Sequence&, GameObject& o) { resetLook(o); }};

    // In flight the cat rocks from side to side; the new cat's glow turns behind it.
    anim::AnimationClip fly{[newCat](tween::Sequence& s, GameObject& o) {
        Transform& body = o.findChild("Body")->transform();
        // The first swing starts upright; on a repeat it starts from the other side, where the
        // second swing ended.
        s.append(tween::localRotate(body, kWobble, kWobbleHalf).setEase(tween::Ease::InOutSine));
        s.append(tween::localRotate(body, -kWobble, kWobbleHalf).setEase(tween::Ease::InOutSine));
        if (newCat) {
            Transform& glow = o.findChild("Glow")->transform();
            // The target depends on the glow's size when the clip is built: at 1.0 it aims for
            // 1.2, at 1.2 for 0.9.
            s.join(tween::scale(glow, glow.localScale().x > 1.05f ? 0.9f : 1.2f, kWobbleHalf * 2));
        }
    }};
    fly.loop = true;
    // Two swings of 0.16 s make a loop of 0.32 s; change this together with the swings.
    fly.length = kWobbleHalf * 2;

    anim::AnimationClip in{[newCat](tween::Sequence& s, GameObject& o) {
        Transform& body = o.findChild("Body")->transform();
        // The flight can end in mid-swing, so the body is turned upright while it swells.
        s.append(tween::localRotate(body, 0, kSwell));
        s.join(tween::scale(body, 1.15f, kSwell));
        s.append(tween::scale(body, 0.2f, kShrink).setEase(tween::Ease::InBack));
        // The fade covers the second half of the shrink: it starts at 0.1 + 0.1 = 0.2 s and ends
        // at 0.3 s, together with the shrink.
        for (SpriteRenderer* r : o.getComponentsInChildren<SpriteRenderer>())
            s.insert(kSwell + kShrink / 2, tween::to<float>([r] { return r->color.a; }, [r](float a) { r->color.a = a; }, 0.0f,
                                                            kShrink / 2)
                                                 .link(*r));
        if (newCat) s.insert(0, tween::scale(o.findChild("Glow")->transform(), 1.8f, kSwell + kShrink));
    }};
    in.length = kInEnd;
    // The first event falls within the shrink, at 0.22 s, and the last at 0.32 s, after the tweens
    // ended at 0.3 s. The strings must equal the operation names set in makeTemplate, or the
    // landing would never be reported.
    in.events.add(kInside, "JustInCatOnAnimator").add(kInEnd, newCat ? "Return" : "AnimatorArriveToChip");

    auto c = std::make_shared<anim::AnimatorController>();
    c->addState("Idle", idle).addState("GoToChip", fly).addState("InCat", in).setDefaultState("Idle");
    c->addTransition(CharaGoToChipObject::TRIGGER_GO_TO_CHIP, "GoToChip");
    c->addTransition(CharaGoToChipObject::TRIGGER_IN_CAT, "InCat");
    // Going back to Idle runs resetLook, which undoes the shrink, the tilt and the fade.
    c->setNextState("InCat", "Idle");
    return c;
}

}  // namespace

Prefab CharaGoToChip::makeTemplate(bool newCat) {
    // Made once per template and captured, so the copies share one controller.
    auto ctrl = controller(newCat);
    return Prefab(newCat ? "NewCharaGoToChip" : "CharaGoToChip", [ctrl, newCat](GameObject* parent) {
        auto* root = GameObject::create(newCat ? "NewCharaGoToChip" : "CharaGoToChip", parent);
        if (newCat) part(root, "Glow", "GameScean/NewCatGlow", SORTING_ORDER);
        // Drawing order from back to front is glow 200, body 201, sparkles 202.
        part(root, "Body", "GameScean/FlyingCat", SORTING_ORDER + 1);
        if (newCat) {
            auto* sparkles = GameObject::create("Sparkles", root);
            for (int i = 0; i < kSparkles; ++i) {
                SpriteRenderer* r = part(sparkles, "Sparkle", "GameScean/NewCatSparkle", SORTING_ORDER + 2);
                // The angles are in radians, 45 degrees plus steps of 90, which puts the four
                // sparkles on the corners of a square; the first lands near (0.25, 0.25).
                const float a = 0.785f + 1.571f * static_cast<float>(i);
                r->transform().setLocalPosition({0.36f * std::cos(a), 0.36f * std::sin(a), 0});
            }
        }
        auto* anim = root->addComponent<anim::Animator>(ctrl);
        auto* cat = root->addComponent<CharaGoToChipObject>(anim);
        anim->setOperation("JustInCatOnAnimator", *cat, [cat] { cat->JustInCatOnAnimator(); });
        anim->setOperation("AnimatorArriveToChip", *cat, [cat] { cat->AnimatorArriveToChip(); });
        anim->setOperation("Return", *cat, [cat] { cat->Return(); });
        return root;
    });
}

CharaGoToChip* CharaGoToChip::create(GameObject* parent) {
    auto* o = GameObject::create("CharaGoToChip", parent);
    return o->addComponent<CharaGoToChip>(makeTemplate(false), makeTemplate(true));
}

void CharaGoToChip::awake() {
    if (CharaGoToChip* other = Instance.get(); other && other != this) {
        // Set before the destroy so that onDestroy knows this copy never owned `Instance`.
        duplicate_ = true;
        destroy(gameObject());
        return;
    }
    Instance = this;
}

void CharaGoToChip::onDestroy() {
    if (!duplicate_ && Instance.get() == this) Instance.reset();
}

CharaGoToChip* CharaGoToChip::get() {
    // The cached reference is the quick way; the search through the roots is for when it is empty,
    // and its find is cached again.
    if (CharaGoToChip* c = Instance.get()) return c;
    for (GameObject* root : Context::current().roots())
        if (auto* c = root->getComponentInChildren<CharaGoToChip>()) {
            Instance = c;
            return c;
        }
    return nullptr;
}

CharaGoToChipObject* CharaGoToChip::takeChara(Vec3 at) {
    while (!CharaObjs.empty()) {
        CharaGoToChipObject* obj = CharaObjs.back().get();
        CharaObjs.pop_back();
        // A stacked cat may have been destroyed since; its empty reference is dropped and the next
        // one tried.
        if (!obj) continue;
        // Moved while still inactive, so it does not show up at its last landing place.
        obj->transform().setPosition(at);
        obj->gameObject()->setActive(true);
        return obj;
    }
    // The stack had no usable cat, so it grows by need: this copy joins it after its first
    // landing.
    GameObject* o = CharaTemplate ? CharaTemplate.instantiateAtWorld(gameObject(), at) : nullptr;
    if (!o) return nullptr;
    o->transform().setLocalRotation(0);
    return o->getComponent<CharaGoToChipObject>();
}

CharaGoToChipObject* CharaGoToChip::makeNewChara(Vec3 at) {
    GameObject* o = NewCharaTemplate ? NewCharaTemplate.instantiateAtWorld(gameObject(), at) : nullptr;
    if (!o) return nullptr;
    o->transform().setLocalRotation(0);
    return o->getComponent<CharaGoToChipObject>();
}

// Wraps the caller's callback for a reusable cat. Both objects are held by Ref because either can
// be gone by the time of landing; without the manager the cat is just switched off.
CharaGoToChip::Callback CharaGoToChip::backToStack(CharaGoToChipObject* obj, Callback cb) {
    Ref<CharaGoToChip> self(this);
    Ref<CharaGoToChipObject> cat(obj);
    return [self, cat, cb = std::move(cb)] {
        // The caller's callback runs before the cat is stacked, so a flight started from within it
        // cannot take this same cat.
        if (cb) cb();
        if (!cat) return;
        cat->gameObject()->setActive(false);
        if (self) self->CharaObjs.emplace_back(cat.get());
    };
}

// The counterpart of backToStack for new cats. They are not reused, so no manager is needed at
// landing.
CharaGoToChip::Callback CharaGoToChip::destroyAfter(CharaGoToChipObject* obj, Callback cb) {
    Ref<CharaGoToChipObject> cat(obj);
    return [cat, cb = std::move(cb)] {
        if (cb) cb();
        if (cat) destroy(cat->gameObject());
    };
}

namespace {
/// With no manager or nothing to fly, the landing happens now.
bool landNow(CharaGoToChipObject* obj, const CharaGoToChip::Callback& cb) {
    // True means that the flight is off and the callback has already run, so the caller must
    // return without using `obj`.
    if (obj) return false;
    if (cb) cb();
    return true;
}
}  // namespace

void CharaGoToChip::GoToChipAndInCat(Vec3 StartPos, Vec3 TargetPos, Callback cb) {
    CharaGoToChip* self = get();
    CharaGoToChipObject* obj = self ? self->takeChara(StartPos) : nullptr;
    if (landNow(obj, cb)) return;
    // `self` is valid here, because a null manager also gives a null `obj` and landNow has
    // returned. The callback is moved only now, since landNow still needed it.
    obj->GoToChipAndInCat(TargetPos, self->backToStack(obj, std::move(cb)));
}

void CharaGoToChip::InCat(Vec3 TargetPos, Callback cb) {
    CharaGoToChip* self = get();
    // There is no flight, so the cat is placed on the target at once and plays just the landing.
    CharaGoToChipObject* obj = self ? self->takeChara(TargetPos) : nullptr;
    if (landNow(obj, cb)) return;
    obj->InCat(self->backToStack(obj, std::move(cb)));
}

void CharaGoToChip::GoToChipAndInNewCat(Vec3 StartPos, Vec3 TargetPos, Callback cb) {
    CharaGoToChip* self = get();
    CharaGoToChipObject* obj = self ? self->makeNewChara(StartPos) : nullptr;
    if (landNow(obj, cb)) return;
    obj->GoToChipAndInCat(TargetPos, destroyAfter(obj, std::move(cb)));
}

void CharaGoToChip::InNewCat(Vec3 TargetPos, Callback cb) {
    CharaGoToChip* self = get();
    CharaGoToChipObject* obj = self ? self->makeNewChara(TargetPos) : nullptr;
    if (landNow(obj, cb)) return;
    obj->InCat(destroyAfter(obj, std::move(cb)));
}

void CharaGoToChip::dumpFields(nlohmann::json& out) const {
    out["stacked"] = CharaObjs.size();
    int flying = 0;
    // A pending callback marks a cat in use, so one that is playing its landing clip counts as
    // flying too.
    for (auto* cat : gameObject()->getComponentsInChildren<CharaGoToChipObject>())
        if (cat->EndAnimCallBack) ++flying;
    out["flying"] = flying;
}
