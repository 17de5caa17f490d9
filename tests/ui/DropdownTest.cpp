/*
 * Opens a drop-down with clicks, chooses or dismisses, and checks value, caption, reported changes
 * and drawn pixels together. The fixture builds the control by hand from an image, a caption text
 * and three options. Pixels are sampled because an open list must cover even what comes later in
 * the tree.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Dropdown.h"

using namespace ui_test;

namespace {
struct Dropdowns : UiFixture {
    Dropdown* dropdown = nullptr;
    std::vector<int> changes;
    Dropdowns() {
        Image* body = box("Language", {100, 400, 150, 40});
        dropdown = body->gameObject()->addComponent<Dropdown>();
        dropdown->options = {"English", "日本語", "ไทย"};
        GameObject* caption = GameObject::create("Caption", body->gameObject());
        RectLayout::of(caption).stretch();
        auto* t = caption->addComponent<Text>();
        t->color = kBlack;
        dropdown->captionText = t;
        dropdown->onValueChanged.add([this](int v) { changes.push_back(v); });
        // It fills the space below the drop-down, so the pixel at (175, 330) is either the list's
        // colour or blue.
        box("Later Panel", {100, 200, 150, 200}, kBlue);  // after the drop-down in the tree
        frame();
    }
};
}  // namespace

TEST_F(Dropdowns, ChoosingAnOptionSetsTheValueAndCloses) {
    EXPECT_EQ(dropdown->captionText->text, "English");
    click({175, 420});
    // Stops the test if the list is shut, as the next click would then land on the panel.
    ASSERT_TRUE(dropdown->isExpanded());
    EXPECT_TRUE(isNear(at({175, 330}), dropdown->listColor)) << "the list opens below, over everything";
    click({175, 320});  // the third option: 400 - 2 * 40 - 20
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_EQ(dropdown->captionText->text, "ไทย");
    EXPECT_TRUE(isNear(at({175, 330}), kBlue)) << "the list is gone from the frame";
}

TEST_F(Dropdowns, ClickingElsewhereClosesWithoutChoosing) {
    click({175, 420});
    ASSERT_TRUE(dropdown->isExpanded());
    click({20, 20});
    EXPECT_FALSE(dropdown->isExpanded());
    click({175, 420});
    click({175, 420});  // on the drop-down itself while open
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_TRUE(changes.empty());
    // The value was 0, so the first call is a change and the second is not; a change made from
    // code is reported like a click.
    dropdown->setValue(1);
    dropdown->setValue(1);
    EXPECT_EQ(changes, std::vector<int>{1}) << "only changes are reported";
}
