/*
 * Turns key presses into focus moves and button clicks. A tick with something to do rebuilds the
 * list of reachable buttons, drops a focus that is no longer in it, and then shows the focus,
 * presses the button or moves on. Changes of focus go through focus(), which keeps the remembered
 * button and the ring in step.
 */
#include "engine/ui/KeyNavigation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {
namespace {

void collect(GameObject* o, std::vector<Button*>& out) {
    if (!o->activeInHierarchy()) return;
    if (Button* b = o->getComponent<Button>(); b && b->isActiveAndEnabled() && b->interactable && b->keyFocus)
        out.push_back(b);
    for (std::size_t i = 0; i < o->childCount(); ++i) collect(o->child(i), out);
}

}  // namespace

std::vector<KeyNavigation::Candidate> KeyNavigation::candidates(Context& ctx, const UiEventSystem& ui) const {
    std::vector<Button*> buttons;
    // Nested canvases are reached by the walk down from their root, so starting from them as well
    // would list their buttons twice.
    for (Canvas* c : Canvas::layersInOrder(ctx))
        if (c->isRootCanvas()) collect(c->gameObject(), buttons);
    std::vector<Candidate> out;
    for (Button* b : buttons) {
        const Rect r = RectLayout::of(b->gameObject()).screenRect();
        const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        if (ui.handlerAt(centre) == b) out.push_back({b, centre});
    }
    std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
        // Rows first (a few pixels of slack), then left to right.
        if (std::fabs(a.centre.y - b.centre.y) > 4) return a.centre.y > b.centre.y;
        return a.centre.x < b.centre.x;
    });
    return out;
}

void KeyNavigation::focus(Button* b) {
    focused_ = Ref<Button>(b);
    if (!b) {
        if (ring_) ring_->gameObject()->setActive(false);
        return;
    }
    if (!ring_) {
        auto* o = GameObject::create("FocusRing", b->gameObject());
        RectLayout::of(o).stretch();
        ring_ = Ref<FocusRing>(o->addComponent<FocusRing>());
        ring_->color = kRingColor;
    } else {
        // The ring is reused: it moves under the new button and is stretched again to fill that
        // button's rectangle.
        ring_->gameObject()->setParent(b->gameObject(), false);
        RectLayout::of(ring_->gameObject()).stretch();
    }
    ring_->gameObject()->setActive(true);
    if (Canvas* c = b->gameObject()->getComponentInParent<Canvas>()) c->updateLayout();
}

void KeyNavigation::pointerUsed() { focus(nullptr); }

void KeyNavigation::tick(Context& ctx, const Input& input, const UiEventSystem& ui) {
    const bool tab = input.getKeyPressed(Key::Tab), backTab = input.getKeyPressed(Key::BackTab);
    const bool left = input.getKeyPressed(Key::Left), right = input.getKeyPressed(Key::Right);
    const bool up = input.getKeyPressed(Key::Up), down = input.getKeyPressed(Key::Down);
    const bool press = input.getKeyDown(Key::Enter) || input.getKeyDown(Key::Space);
    const bool moves = tab || backTab || left || right || up || down;
    // A key something else took (a piece moved on the board) is the player's attention
    // leaving the buttons: the ring goes with it.
    if (input.keyTaken() && focused_) focus(nullptr);
    // While a button has the focus the list is still rebuilt without any key, so the ring goes as
    // soon as its button is covered or disabled.
    if (!moves && !press && !focused_) return;

    const std::vector<Candidate> list = candidates(ctx, ui);
    auto at = std::find_if(list.begin(), list.end(), [this](const Candidate& c) { return c.button == focused_.get(); });
    // With the focus dropped here, a key pressed in the same tick falls through to the first-key
    // case and focuses the first candidate. Past that case `at` is a valid entry.
    if (at == list.end() && focused_) focus(nullptr);  // covered, gone or switched off
    if (list.empty()) return;
    if (!moves && !press) return;

    if (!focused_) {
        // The first key shows where the focus is.
        focus(list.front().button);
        return;
    }
    if (press) {
        Button* b = focused_.get();
        b->onPointerDown();
        b->onPointerUp();
        b->onPointerClick();
        return;
    }
    const std::size_t i = static_cast<std::size_t>(at - list.begin());
    if (tab || backTab) {
        const std::size_t n = list.size();
        // Stepping back adds n - 1 rather than subtracting, as the index is unsigned: with 3
        // buttons, back from 0 gives (0 + 2) % 3 = 2.
        focus(list[(i + (tab ? 1 : n - 1)) % n].button);
        return;
    }
    const Vec2 dir{right ? 1.0f : left ? -1.0f : 0.0f, up ? 1.0f : down ? -1.0f : 0.0f};
    const Vec2 from = at->centre;
    Button* best = nullptr;
    float bestScore = 0;
    for (const Candidate& c : list) {
        if (c.button == focused_.get()) continue;
        const Vec2 d = c.centre - from;
        const float along = d.x * dir.x + d.y * dir.y;
        // Buttons behind, or no more than a pixel ahead, are not in that direction.
        if (along <= 1) continue;
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Sideways distance counts double, so a well-aligned button can beat a nearer one. Going
        // right, one at (100, 10) scores 120 and one at (60, 40) scores 140, so the first wins.
        const float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = c.button;
            bestScore = score;
        }
    }
    if (best) focus(best);
}

}  // namespace engine
