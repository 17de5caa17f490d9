/*
 * Picks the object a popup hangs under. A dialog parent already waiting to be destroyed is passed
 * over, since the popup would go with it; the fallback makes a new canvas on each call.
 */
#include "game/gameplay/PopupParent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/dialog/Dialog.h"

namespace Assets::Scripts::GameSean {

namespace {
constexpr int OWN_CANVAS_ORDER = 100;
}

engine::GameObject* popupParent(engine::GameObject* parent) {
    if (parent) return parent;
    if (engine::GameObject* d = Dialog::DefaultParent.get(); d && !d->destroyPending()) return d;
    auto* c = engine::GameObject::create("PopupCanvas")->addComponent<engine::Canvas>();
    c->sortingOrder = OWN_CANVAS_ORDER;
    return c->gameObject();
}

}  // namespace Assets::Scripts::GameSean
