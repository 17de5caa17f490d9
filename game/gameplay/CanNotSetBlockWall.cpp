/*
 * Opens and closes the no-room banner around its animation. Show activates it and sets the
 * trigger, the two Finish methods pass the animation's milestones on to the handlers, and
 * deactivation resets it all for the next showing.
 */
#include "game/gameplay/CanNotSetBlockWall.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"

namespace Assets::Scripts::GameSean {

CanNotSetBlockWall::CanNotSetBlockWall() { resetEvents(); }

void CanNotSetBlockWall::resetEvents() {
    OnOpend.clear();
    // The empty handler keeps each event's size at one or more; dumpFields subtracts it again.
    OnOpend.add([] {});
    OnClosed.clear();
    OnClosed.add([] {});
}

void CanNotSetBlockWall::Show() {
    if (IsOpend) return;
    IsOpend = true;
    gameObject()->setActive(true);
    gameObject()->setAsLastSibling();
    if (Anim) Anim->setTrigger(OPEN_TRIGGER);
}

void CanNotSetBlockWall::FinishOpenAnim() {
    // The end of a game is a good moment to let go of what this one no longer draws.
    context().resources().unloadUnused();
    OnOpend.invoke();
}

void CanNotSetBlockWall::FinishCloseAnim() {
    IsOpend = false;
    // Handlers must run before the deactivation, because onDisable throws them away.
    OnClosed.invoke();
    gameObject()->setActive(false);
}

void CanNotSetBlockWall::onDisable() {
    IsOpend = false;
    resetEvents();
}

void CanNotSetBlockWall::dumpFields(nlohmann::json& out) const {
    out["IsOpend"] = IsOpend;
    out["OnOpend"] = OnOpend.size() - 1;
    out["OnClosed"] = OnClosed.size() - 1;
}

}  // namespace Assets::Scripts::GameSean
