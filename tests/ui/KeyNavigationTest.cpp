#include <gtest/gtest.h>

#include <map>

#include "UiFixture.h"
#include "engine/ui/Button.h"

using namespace ui_test;

namespace {

/// Buttons on a white canvas background, reached by keys.
struct KeyButtons : UiFixture {
    std::map<std::string, int> clicks;
    Button* button(const std::string& name, Rect r) {
        auto* b = box(name, r, kBlue)->gameObject()->addComponent<Button>();
        b->onClick.add([this, name] { ++clicks[name]; });
        return b;
    }
    void key(Key k) {
        input.keyEvent(k, true);
        frame();
        input.keyEvent(k, false);
        frame();
    }
    std::string focused() const {
        const Button* b = events.keyNavigation().focused();
        return b ? b->gameObject()->name() : "";
    }
};

/// Takes the keys it is given before the buttons see them, as the board does with a piece in hand.
struct KeyTaker : Component {
    std::vector<Key> keys;
    void update() override {
        Input* in = context().service<Input>();
        for (Key k : keys)
            if (in->getKeyPressed(k)) in->consumeKey(k);
    }
};

// Canvas units, origin bottom left: two rows of two, a switched-off one, one under a cover,
// and a strip along the bottom that the keys leave alone (as an advertisement's).
struct Grid : KeyButtons {
    Grid() {
        box("Background", {0, 0, 375, 667}, kWhite)->raycastTarget = false;
        button("TopLeft", {40, 500, 100, 50});
        button("TopRight", {220, 500, 100, 50});
        button("BottomLeft", {40, 300, 100, 50});
        button("BottomRight", {220, 300, 100, 50});
        button("Off", {130, 400, 100, 50})->interactable = false;
        button("Covered", {130, 100, 100, 50});
        box("Cover", {120, 90, 120, 70}, kRed);  // takes the pointer, so the keys pass it too
        button("Strip", {0, 0, 375, 50})->keyFocus = false;
    }
};

}  // namespace

TEST_F(Grid, TabAndTheArrowsWalkTheButtonsAPointerCouldPress) {
    struct Step {
        Key key;
        const char* focused;
    };
    const Step steps[] = {
        {Key::Down, "TopLeft"},  // the first key only shows the ring
        {Key::Tab, "TopRight"},
        {Key::Tab, "BottomLeft"},
        {Key::Tab, "BottomRight"},
        {Key::Tab, "TopLeft"},  // round again, past the switched-off, the covered and the strip
        {Key::BackTab, "BottomRight"},
        {Key::Up, "TopRight"},
        {Key::Left, "TopLeft"},
        {Key::Left, "TopLeft"},  // nothing further that way
        {Key::Down, "BottomLeft"},
        {Key::Right, "BottomRight"},
        {Key::Down, "BottomRight"},
    };
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(focused(), s.focused) << "after key " << static_cast<int>(s.key);
    }
    EXPECT_TRUE(clicks.empty()) << "moving the focus presses nothing";
}

TEST_F(Grid, EnterOrSpacePressTheFocusedButtonAndThePointerTakesTheRingAway) {
    key(Key::Tab);
    ASSERT_EQ(focused(), "TopLeft");
    // The ring is drawn just outside the button, in the ring colour; not while unfocused.
    const Vec2 ringAt{40 - 4.5f, 525};
    EXPECT_TRUE(isNear(at(ringAt), KeyNavigation::kRingColor)) << "the ring shows";
    EXPECT_TRUE(isNear(at({220 - 4.5f, 525}), kWhite));
    key(Key::Enter);
    key(Key::Space);
    EXPECT_EQ(clicks["TopLeft"], 2);

    click({270, 325});
    EXPECT_EQ(clicks["BottomRight"], 1);
    EXPECT_EQ(focused(), "");
    EXPECT_TRUE(isNear(at(ringAt), kWhite)) << "the pointer took the ring";
    key(Key::Enter);
    EXPECT_EQ(clicks["TopLeft"], 2) << "Enter without a focused button presses nothing";
}

TEST_F(Grid, TheFocusLeavesAButtonThatGoesOrIsCovered) {
    key(Key::Tab);
    key(Key::Tab);
    ASSERT_EQ(focused(), "TopRight");
    box("Dialog", {200, 480, 140, 90}, kRed);  // a dialog's backdrop over it
    frame();
    EXPECT_EQ(focused(), "");
    key(Key::Enter);
    EXPECT_TRUE(clicks.empty()) << "the first key after only shows where the focus is";
    EXPECT_EQ(focused(), "TopLeft");
    key(Key::Tab);
    EXPECT_EQ(focused(), "BottomLeft") << "the covered button is passed over";
}

TEST_F(Grid, AKeyTakenElsewhereTakesTheRingAway) {
    auto* taker = GameObject::create("Board")->addComponent<KeyTaker>();
    taker->keys = {Key::Num1, Key::Left, Key::Enter};
    for (Key taken : {Key::Num1, Key::Left, Key::Enter}) {
        SCOPED_TRACE(static_cast<int>(taken));
        key(Key::Tab);
        ASSERT_NE(focused(), "");
        key(taken);
        EXPECT_EQ(focused(), "") << "the player went on with a key the buttons did not get";
        EXPECT_TRUE(clicks.empty());
        key(Key::Down);
        EXPECT_EQ(focused(), "TopLeft") << "the next key of the buttons shows the ring again";
        key(Key::Tab);  // a key nobody took keeps it where it goes
        EXPECT_EQ(focused(), "TopRight");
        key(Key::Left);
        EXPECT_EQ(focused(), "");
    }
    EXPECT_TRUE(clicks.empty()) << "Enter went to the board, not to the focused button";
}
