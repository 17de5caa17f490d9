/*
 * Makes the title's logo clips and the states of its buttons, and starts one of two entrances with
 * them. The clips and the controller are built on first use and shared from then on; they hold no
 * scene object, as the target is passed in when a clip runs. NextType() picks the entrance, and
 * Show() drives the logo through clip names and the buttons through triggers, so Logo and Elements
 * must be set before it is called.
 */
#include "game/scenes/TitleSceanAnimatoin.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/dialog/GroupAlpha.h"

namespace {
namespace tween = engine::tween;
using engine::GameObject;
using engine::anim::AnimationClip;

// The sum of the steps in "Title": 0.6 + 0.25 + 0.3 + 0.25 = 1.4. Change it along with them.
constexpr float kTitleSeconds = 1.4f;
constexpr float kLoopSeconds = 2.4f;
constexpr float kShowSeconds = 0.5f;
constexpr float kShowFastSeconds = 0.25f;
constexpr float kRise = 40;  // layout units the buttons rise as they come in

// Joins the step appended just before, so the fade runs beside the move. An object without a
// GroupAlpha moves without fading.
void fade(tween::Sequence& s, GameObject& o, float to, float seconds) {
    if (auto* g = o.getComponent<GroupAlpha>())
        s.join(tween::to<float>([g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, to, seconds).link(*g));
}

AnimationClip showClip(float seconds) {
    return {[seconds](tween::Sequence& s, GameObject& o) {
                s.append(tween::localMove(o.transform(), {0, 0, 0}, seconds).setEase(tween::Ease::OutBack));
                fade(s, o, 1, seconds);
            },
            seconds};
}
}  // namespace

std::shared_ptr<const engine::anim::ClipLibrary> TitleSceanAnimatoin::logoClips() {
    static const auto lib = [] {
        auto l = std::make_shared<engine::anim::ClipLibrary>();
        // The logo pops up from nothing, leans, and settles.
        l->add("Title", kTitleSeconds, [](tween::Sequence& s, GameObject& o) {
            o.transform().setLocalScale(0.0f);
            s.append(tween::scale(o.transform(), 1.0f, 0.6f).setEase(tween::Ease::OutBack));
            s.append(tween::localRotate(o.transform(), 6, 0.25f).setEase(tween::Ease::OutQuad));
            s.append(tween::localRotate(o.transform(), -4, 0.3f).setEase(tween::Ease::InOutQuad));
            s.append(tween::localRotate(o.transform(), 0, 0.25f).setEase(tween::Ease::OutQuad));
        });
        // A slow breath, scale only, so a drop of the logo's position can run with it.
        l->add("Loop", kLoopSeconds, [](tween::Sequence& s, GameObject& o) {
            // Starts and ends at scale 1, so the repeat has no jump.
            o.transform().setLocalScale(1.0f);
            s.append(tween::scale(o.transform(), 1.03f, kLoopSeconds / 2).setEase(tween::Ease::InOutQuad));
            s.append(tween::scale(o.transform(), 1.0f, kLoopSeconds / 2).setEase(tween::Ease::InOutQuad));
        });
        return l;
    }();
    return lib;
}

std::shared_ptr<const engine::anim::AnimatorController> TitleSceanAnimatoin::elementsController() {
    static const auto c = [] {
        // No tweens: the pose is set at once, 40 units low and transparent, and the show clips
        // start from it.
        AnimationClip hidden{[](tween::Sequence&, GameObject& o) {
            o.transform().setLocalPosition({0, -kRise, 0});
            if (auto* g = o.getComponent<GroupAlpha>()) g->setAlpha(0);
        }};
        auto ctl = std::make_shared<engine::anim::AnimatorController>();
        ctl->addState("Hidden", hidden).addState("Show", showClip(kShowSeconds));
        ctl->addState("ShowFast", showClip(kShowFastSeconds)).addState("Shown").setDefaultState("Hidden");
        // Both triggers leave from Hidden, so buttons that are already in do not come in again.
        ctl->addTransition(SHOW_TRIGGER, "Show", "Hidden").addTransition(SHOW_FAST_TRIGGER, "ShowFast", "Hidden");
        ctl->setNextState("Show", "Shown").setNextState("ShowFast", "Shown");
        return ctl;
    }();
    return c;
}

TitleSceanAnimatoin::Type TitleSceanAnimatoin::NextType() {
    const Type t = IsOpenAppFirst ? Type::OpenAppFirst : Type::Others;
    // Asking uses up the first entrance, so call this once for a title.
    IsOpenAppFirst = false;
    return t;
}

void TitleSceanAnimatoin::Show(Type type) {
    if (type == Type::OpenAppFirst) {
        played_ = "OpenAppFirst";
        Logo->setAnimation(0, "Title", false);
        Logo->addAnimation(0, "Loop", true, LOOP_DELAY);
        auto* elements = Elements;
        // Fires at 1.5 s, 0.1 s after the 1.4 s "Title" clip ends. The link ties the call to the
        // animator it captures by raw pointer.
        tween::delayedCall(SHOW_DELAY, [elements] { elements->setTrigger(SHOW_TRIGGER); }).link(*elements);
        return;
    }
    played_ = "Others";
    engine::Transform& logo = Logo->gameObject()->transform();
    // Read before from() names the raised start: a logo at y = 1.6 falls from 9.6 and lands back
    // at 1.6.
    const engine::Vec3 home = logo.localPosition();
    tween::localMove(logo, home, DROP_SECONDS).from(engine::Vec3{home.x, home.y + DROP_HEIGHT, home.z}).setEase(tween::Ease::OutBounce);
    Logo->setAnimation(0, "Loop", true);
    Elements->setTrigger(SHOW_FAST_TRIGGER);
}

void TitleSceanAnimatoin::dumpFields(nlohmann::json& out) const { out["played"] = played_; }
