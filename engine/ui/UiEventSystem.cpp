/*
 * Turns touch and mouse input into press, inside, release and click callbacks on the component
 * under the pointer. `tick` follows one pointer at a time: while `source_` names a finger or the
 * mouse, other pointers and the keys wait. `down` stores the handler it finds in `pressed_`, and
 * `move` and `up` compare what is under the pointer with it.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenGeometry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
namespace {

// Climbs from the graphic's object to the nearest ancestor with an active handler, so a press on a
// child graphic can reach its parent's handler.
Component* handlerOf(Graphic* g) {
    for (GameObject* o = g ? g->gameObject() : nullptr; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return c.get();
    return nullptr;
}

PointerHandler* asHandler(const Ref<Component>& r) { return dynamic_cast<PointerHandler*>(r.get()); }

}  // namespace

UiEventSystem::UiEventSystem(Context& ctx) : ctx_(ctx) {
    ctx_.addSystem(this);
    ctx_.provide<UiEventSystem>(this);
}

UiEventSystem::~UiEventSystem() {
    ctx_.removeSystem(this);
    // Withdraws the service only if it is still this one, as another may have been provided since.
    if (ctx_.service<UiEventSystem>() == this) ctx_.provide<UiEventSystem>(static_cast<UiEventSystem*>(nullptr));
}

Graphic* UiEventSystem::raycast(Vec2 screen) const {
    if (!ScreenGeometry::of(ctx_).gameArea.contains(screen)) return nullptr;
    const std::vector<Canvas*> layers = Canvas::layersInOrder(ctx_);
    // Layouts are brought up to date first, so the hit test sees current rectangles.
    for (Canvas* c : layers)
        if (c->isRootCanvas()) c->updateLayout();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        const std::vector<Graphic*> hits = (*it)->raycastAll(screen);
        // Layers are tried from last to first and the last hit wins. Even a graphic with no
        // handler hides the layers before it.
        if (!hits.empty()) return hits.back();
    }
    return nullptr;
}

Component* UiEventSystem::handlerAt(Vec2 screen) const { return handlerOf(raycast(screen)); }

void UiEventSystem::tick(float, float) {
    const Input* input = ctx_.service<Input>();
    if (!input) return;
    if (source_ == Source::Touch) {
        const Touch* t = nullptr;
        for (const Touch& x : input->touches())
            if (x.fingerId == finger_) t = &x;
        // A finger missing from the list is released without a click.
        if (!t) up({}, false);
        else if (t->phase == TouchPhase::Ended) up(t->position, true);
        else if (t->phase == TouchPhase::Canceled) up(t->position, false);
        else move(t->position);
        return;
    }
    if (source_ == Source::Mouse) {
        if (input->getMouseButtonUp(0)) up(input->mousePosition(), true);
        else move(input->mousePosition());
        return;
    }
    for (const Touch& t : input->touches())
        if (t.phase == TouchPhase::Began) {
            source_ = Source::Touch;
            finger_ = t.fingerId;
            keys_.pointerUsed();
            down(t.position);
            return;
        }
    // Skipped while there are touches, so a mouse press reported along with one starts nothing.
    if (input->touchCount() == 0 && input->getMouseButtonDown(0)) {
        source_ = Source::Mouse;
        keys_.pointerUsed();
        down(input->mousePosition());
        return;
    }
    keys_.tick(ctx_, *input, *this);
}

void UiEventSystem::down(Vec2 p) {
    // May be empty; the pointer is still held until release, so sliding onto a handler later does
    // not press it.
    pressed_ = Ref<Component>(handlerAt(p));
    inside_ = true;
    if (PointerHandler* h = asHandler(pressed_)) h->onPointerDown();
}

void UiEventSystem::move(Vec2 p) {
    if (!pressed_) return;
    const bool inside = handlerAt(p) == pressed_.get();
    // Reports only crossings of the edge, not each move.
    if (inside == inside_) return;
    inside_ = inside;
    if (PointerHandler* h = asHandler(pressed_)) h->onPointerInside(inside);
}

void UiEventSystem::up(Vec2 p, bool click) {
    source_ = Source::None;
    Ref<Component> target = pressed_;
    // Cleared before the callbacks, so they run with no press in progress.
    pressed_.reset();
    if (!target) return;
    // Decided before `onPointerUp`, which may change what lies under the pointer. Without `click`,
    // p is not read.
    const bool over = click && handlerAt(p) == target.get();
    if (PointerHandler* h = asHandler(target)) h->onPointerUp();
    // The up callback may have taken the handler away.
    if (PointerHandler* h = asHandler(target); h && over) h->onPointerClick();
}

}  // namespace engine
