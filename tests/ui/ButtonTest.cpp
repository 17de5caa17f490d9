/*
 * Drives buttons with simulated presses and touches and checks which of them receives the click.
 * Tests lay out boxes by rectangle on the fixture's canvas, send the pointer to canvas points and
 * read a click counter for each button. Draw order, blocking, scale and activity are judged by
 * where a click ends up, so the overlap of the rectangles decides the expected counts.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"

using namespace ui_test;

namespace {
struct Buttons : UiFixture {
    struct Counted {
        Button* button;
        int* clicks;
    };
    // Held by pointer so that growth of the vector leaves the ints in place: listeners keep raw
    // pointers to them, and a count can still be read after its button is destroyed.
    std::vector<std::unique_ptr<int>> counters;
    Counted button(const std::string& name, Rect r, GameObject* parent = nullptr) {
        auto* b = box(name, r, kWhite, parent)->gameObject()->addComponent<Button>();
        counters.push_back(std::make_unique<int>(0));
        int* n = counters.back().get();
        b->onClick.add([n] { ++*n; });
        return {b, n};
    }
};
}  // namespace

TEST_F(Buttons, AClickIsAPressAndAReleaseOnTheSameButton) {
    auto ok = button("Ok", {100, 100, 100, 50});
    auto other = button("Other", {100, 300, 100, 50});
    // Ok covers y 100 to 150 and Other 300 to 350, so a point at y 200 lies on neither.
    struct Case {
        Vec2 pressAt, releaseAt;
        int okClicks, otherClicks;
    } cases[] = {
        {{150, 125}, {150, 125}, 1, 0},
        {{150, 125}, {190, 140}, 1, 0},  // moved within the button
        {{150, 125}, {150, 200}, 0, 0},  // slid off
        {{150, 125}, {150, 325}, 0, 0},  // released on another button
        {{150, 200}, {150, 125}, 0, 0},  // pressed outside
        {{150, 325}, {150, 325}, 0, 1},
    };
    for (const Case& c : cases) {
        *ok.clicks = *other.clicks = 0;
        press(c.pressAt);
        release(c.releaseAt);
        EXPECT_EQ(*ok.clicks, c.okClicks) << c.pressAt.y << " -> " << c.releaseAt.y;
        EXPECT_EQ(*other.clicks, c.otherClicks) << c.pressAt.y << " -> " << c.releaseAt.y;
    }
    // The last case left this counter at 0. The press gets a frame of its own before the release.
    input.fingerDown(1, screen({150, 125}));
    frame();
    input.fingerUp(1, screen({150, 125}));
    frame();
    EXPECT_EQ(*ok.clicks, 1) << "a touch clicks too";
}

TEST_F(Buttons, TheTopmostTargetGetsThePointer) {
    auto under = button("Under", {100, 100, 100, 100});
    auto over = button("Over", {150, 100, 100, 100});
    // x 175 lies in both buttons, x 120 in Under alone.
    click({175, 150});
    EXPECT_EQ(*over.clicks, 1) << "the later sibling draws on top";
    EXPECT_EQ(*under.clicks, 0);
    click({120, 150});
    EXPECT_EQ(*under.clicks, 1);

    auto* front = GameObject::create("Front Canvas")->addComponent<Canvas>();
    // Created later but ordered lower at first, so sortingOrder and not creation must decide
    // between the canvases.
    front->sortingOrder = 5;
    canvas->sortingOrder = 10;
    GameObject* f = GameObject::create("Popup", front->gameObject());
    RectLayout::of(f).stretch();
    auto popup = button("Popup Button", {100, 100, 200, 100}, f);
    click({175, 150});
    EXPECT_EQ(*popup.clicks, 0) << "a canvas of lower order is under";
    front->sortingOrder = 20;
    click({175, 150});
    EXPECT_EQ(*popup.clicks, 1);
}

TEST_F(Buttons, PanelsBlockAndOnlyLiveInteractableButtonsClick) {
    auto b = button("Button", {100, 100, 100, 100});
    // Made last and with alpha 0, it covers the button; raycastTarget, not visibility, decides
    // whether it stops the pointer.
    Image* panel = box("Panel", {0, 0, 375, 667}, {0, 0, 0, 0});
    click({150, 150});
    EXPECT_EQ(*b.clicks, 0) << "an invisible panel over it still blocks";
    panel->raycastTarget = false;
    click({150, 150});
    EXPECT_EQ(*b.clicks, 1);

    b.button->interactable = false;
    click({150, 150});
    EXPECT_EQ(*b.clicks, 1);
    b.button->interactable = true;

    GameObject* group = GameObject::create("Group", canvas->gameObject());
    RectLayout::of(group).stretch();
    auto inner = button("Inner", {0, 0, 200, 200}, group);
    click({20, 20});
    EXPECT_EQ(*inner.clicks, 1);
    group->transform().setLocalScale(0.5f);  // about the canvas centre: the button now starts at 93.75
    click({20, 20});
    EXPECT_EQ(*inner.clicks, 1) << "the parent's scale shrinks what can be hit";
    // Halved about the centre, Inner runs from (93.75, 166.75) to (193.75, 266.75), so this point
    // is just inside.
    click({100, 170});
    EXPECT_EQ(*inner.clicks, 2);
    group->transform().setLocalScale(0);  // a popup at the start of its grow-in
    click({300, 600});
    EXPECT_EQ(*inner.clicks, 2) << "scaled to nothing, nothing to hit";
    group->transform().setLocalScale(1);
    group->setActive(false);
    // Inner's rectangle covers this point too and would take the click if its group were active.
    click({150, 150});
    EXPECT_EQ(*inner.clicks, 2);
    EXPECT_EQ(*b.clicks, 2) << "an inactive parent hides its buttons from the pointer";
}

TEST_F(Buttons, AButtonMayDestroyItselfInItsClick) {
    auto b = button("Close", {100, 100, 100, 100});
    // A Ref turns false once its object is destroyed, which a raw pointer would not.
    Ref<GameObject> object = b.button->gameObject();
    int after = 0;
    // The button goes while its own click is being sent, so reaching the remaining listeners must
    // not depend on the button being alive.
    b.button->onClick.add([this, object] { ctx.destroyImmediate(object.get()); });
    b.button->onClick.add([&after] { ++after; });
    click({150, 150});
    EXPECT_FALSE(object);
    EXPECT_EQ(*b.clicks, 1);
    EXPECT_EQ(after, 1) << "the listeners of that click still run";
    click({150, 150});
    frame();
}

TEST_F(Buttons, PressedLookScalesDownAndBack) {
    auto b = button("Play", {100, 100, 100, 100});
    // A scale other than 1 shows that the pressed look multiplies the button's own scale, 1.5 *
    // 0.94 = 1.41, and does not replace it.
    b.button->transform().setLocalScale(1.5f);
    press({150, 150});
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_TRUE(b.button->isPressed());
    EXPECT_NEAR(b.button->transform().localScale().x, 1.5f * 0.94f, 1e-4f);
    release({150, 150});
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FALSE(b.button->isPressed());
    EXPECT_EQ(b.button->transform().localScale().x, 1.5f) << "back exactly to its own scale";

    b.button->transition = Button::Transition::ColorTint;
    press({150, 150});
    frame();
    auto* image = b.button->gameObject()->getComponent<Image>();
    EXPECT_EQ(image->tint, b.button->pressedColor);
    release({150, 150});
    frame();
    EXPECT_EQ(image->tint, Color::white());
}
