/*
 * Builds two animator state machines from tween clips: one scales and fades a popup, the other
 * slides a panel sideways. A trigger starts a timed clip, an event at the clip's full length calls
 * a method on the controller component by name, and a next-state link leads on to a resting state.
 * The clips receive their object when they run and capture at most the window's name, so a
 * controller holds nothing that belongs to one popup.
 */
#include "game/dialog/PopupMotion.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/dialog/DialogOpenCloseController.h"
#include "game/dialog/GroupAlpha.h"
#include "game/dialog/SlideLeftPanel.h"

namespace PopupMotion {

namespace {
using engine::GameObject;
using engine::anim::AnimationClip;
namespace tween = engine::tween;

engine::Transform& windowOf(GameObject& o, const std::string& window) {
    GameObject* w = o.findChild(window);
    return w ? w->transform() : o.transform();
}

/// Fades the object's group to `to`; nothing when it has no GroupAlpha.
void fade(tween::Sequence& s, GameObject& o, float to, float seconds, tween::Ease ease) {
    GroupAlpha* g = o.getComponent<GroupAlpha>();
    if (!g) return;
    // Joined rather than appended, so the fade runs alongside the scale tween added just before
    // it. The lambdas hold a raw pointer to the group, which is why the tween is linked to it.
    s.join(tween::to<float>([g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, to, seconds)
               .link(*g)
               .setEase(ease));
}

void setAlpha(GameObject& o, float a) {
    if (GroupAlpha* g = o.getComponent<GroupAlpha>()) g->setAlpha(a);
}

/// Moves the object to `x` (layout units), keeping its height.
tween::TweenHandle slideTo(GameObject& o, float x, float seconds) {
    engine::Vec3 p = o.transform().localPosition();
    return tween::localMove(o.transform(), {x, p.y, p.z}, seconds);
}

void place(GameObject& o, float x) {
    engine::Vec3 p = o.transform().localPosition();
    o.transform().setLocalPosition({x, p.y, p.z});
}
}  // namespace

// The path is Hidden, Open, Opened, Close, Closed. No transition leaves Closed, so one popup plays
// through this once.
std::shared_ptr<const engine::anim::AnimatorController> popup(const std::string& window) {
    // Sets the pose directly without a tween. Its scale of 0.6 matches the start of the opening
    // tween, so the window doesn't jump when Open begins.
    AnimationClip hidden{[window](tween::Sequence&, GameObject& o) {
        windowOf(o, window).setLocalScale(0.6f);
        setAlpha(o, 0);
    }};
    AnimationClip open{[window](tween::Sequence& s, GameObject& o) {
                           s.append(tween::scale(windowOf(o, window), 1.0f, OPEN_SECONDS).from(0.6f).setEase(tween::Ease::OutBack));
                           fade(s, o, 1, OPEN_SECONDS, tween::Ease::OutQuad);
                       },
                       OPEN_SECONDS};
    // The method is named by a string, so renaming FinishOpenAnim on the controller means changing
    // it here as well.
    open.events.add(OPEN_SECONDS, "FinishOpenAnim");
    AnimationClip close{[window](tween::Sequence& s, GameObject& o) {
                            // No start value is given, so the shrink begins at whatever scale the
                            // window has.
                            s.append(tween::scale(windowOf(o, window), 0.8f, CLOSE_SECONDS).setEase(tween::Ease::InQuad));
                            fade(s, o, 0, CLOSE_SECONDS, tween::Ease::InQuad);
                        },
                        CLOSE_SECONDS};
    close.events.add(CLOSE_SECONDS, "FinishCloseAnim");

    auto c = std::make_shared<engine::anim::AnimatorController>();
    c->addState("Hidden", hidden).addState("Open", open).addState("Opened").addState("Close", close);
    c->addState("Closed").setDefaultState("Hidden");
    c->addTransition(DialogOpenCloseController::OPEN_HASH, "Open", "Hidden");
    // The close trigger is accepted in Open as well as Opened, so a close set off by the opening's
    // end event works whether or not the machine has already moved on.
    c->addTransition(DialogOpenCloseController::CLOSE_HASH, "Close", "Open");
    c->addTransition(DialogOpenCloseController::CLOSE_HASH, "Close", "Opened");
    c->setNextState("Open", "Opened").setNextState("Close", "Closed");
    return c;
}

std::shared_ptr<const engine::anim::AnimatorController> slideLeftPanel() {
    AnimationClip waiting{[](tween::Sequence&, GameObject& o) { place(o, SLIDE_DISTANCE); }};
    AnimationClip slideIn{[](tween::Sequence& s, GameObject& o) {
                              place(o, SLIDE_DISTANCE);
                              s.append(slideTo(o, 0, SLIDE_IN_SECONDS).setEase(tween::Ease::OutQuint));
                          },
                          SLIDE_IN_SECONDS};
    slideIn.events.add(SLIDE_IN_SECONDS, "AnimatorOpend");
    AnimationClip slideOut{[](tween::Sequence& s, GameObject& o) {
                               s.append(slideTo(o, -SLIDE_DISTANCE, SLIDE_OUT_SECONDS).setEase(tween::Ease::InQuad));
                           },
                           SLIDE_OUT_SECONDS};
    slideOut.events.add(SLIDE_OUT_SECONDS, "AnimatorClosed");
    AnimationClip gone{[](tween::Sequence&, GameObject& o) { place(o, -SLIDE_DISTANCE); }};

    auto c = std::make_shared<engine::anim::AnimatorController>();
    c->addState("Waiting", waiting).addState("SlideIn", slideIn).addState("Shown").addState("SlideOut", slideOut);
    c->addState("Gone", gone).setDefaultState("Waiting");
    c->addTransition(SlideLeftPanel::OPEN_HASH, "SlideIn", "Waiting");
    // No source state is named, unlike for the opening, so closing can interrupt SlideIn. The
    // slide-out then starts from where the panel is, for example from x = 150 to -400.
    c->addTransition(SlideLeftPanel::CLOSE_HASH, "SlideOut");
    c->setNextState("SlideIn", "Shown").setNextState("SlideOut", "Gone");
    return c;
}

}  // namespace PopupMotion
