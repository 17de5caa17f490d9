// The pictures of a popup that may come next, made ahead on the raster worker: built out of
// sight, at the sizes the popup's first frame draws them, and taken by that frame.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "UiFixture.h"
#include "engine/core/Prefab.h"
#include "engine/ui/TemplatesAhead.h"

using namespace ui_test;

namespace {

/// Counts the behaviours that woke up.
struct Probe : Component {
    // Static, so that it counts probes in popups the test holds no pointer to. It outlives a test,
    // hence the reset in the fixture's constructor.
    static inline int awoken = 0;
    void awake() override { ++awoken; }
};

struct TemplatesAheadTest : UiFixture {
    // Set anew each time the popup is built, also when it is built out of sight and taken down
    // again. Use it only after a popup was instantiated for showing.
    Image* square = nullptr;

    TemplatesAheadTest() {
        Probe::awoken = 0;
        // A framed window (9-sliced), a square stretched over a rectangle and a square kept
        // square in a wide one.
        ctx.prefabs().add("Test/Popup", [this](GameObject* parent) {
            GameObject* root = GameObject::create("Popup", parent);
            RectLayout::of(root).stretch();
            root->addComponent<Probe>();
            Image* window = box("Window", {60, 200, 250, 160}, kWhite, root);
            window->sprite = ctx.resources().load<Sprite>("frame");
            // Positions add up from the window's corner at (60, 200): this image covers x 80 to
            // 150 and y 220 to 270. The kept one covers x 170 to 290, and its 60 unit square is
            // centred at x 200 to 260.
            square = box("Square", {20, 20, 70, 50}, kWhite, window->gameObject());
            square->sprite = ctx.resources().load<Sprite>("red_square");
            Image* kept = box("Kept", {110, 20, 120, 60}, kWhite, window->gameObject());
            kept->sprite = ctx.resources().load<Sprite>("blue_square");
            kept->preserveAspect = true;
            return root;
        });
    }
    void waitForTheWorker() {
        // Gives the worker at least five seconds, in sleeps of a millisecond, so that a stuck one
        // fails the test instead of hanging it.
        for (int i = 0; i < 5000 && display.rasterizingAhead(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_FALSE(display.rasterizingAhead());
    }
};

TEST_F(TemplatesAheadTest, APopupMadeAheadShowsFromThePicturesMadeForIt) {
    frame();
    // One sprite for each of the three images. The list is kept to ask the same sprites for their
    // rasterization count after the popup was drawn.
    const auto sprites = canvas->prepareTemplate("Test/Popup");
    EXPECT_EQ(sprites.size(), 3u);
    EXPECT_EQ(GameObject::find("Popup"), nullptr) << "taken down at once";
    EXPECT_EQ(Probe::awoken, 0) << "nothing built out of sight woke up";
    waitForTheWorker();
    EXPECT_GT(display.preparedBytes(), 0u);

    ctx.prefabs().instantiate("Test/Popup", canvas->gameObject());
    // A picture made at another size than the frame draws would stay behind in preparedBytes and
    // cost its sprite a second rasterization. Zero bytes and a count of one together show that the
    // sizes agreed.
    frame();
    EXPECT_EQ(display.preparedBytes(), 0u) << "the popup's first frame took every picture: each at the size it draws";
    for (const auto& s : sprites) EXPECT_EQ(s->rasterizations(), 1) << s->path();
    EXPECT_TRUE(isNear(at({100, 250}), kRed)) << "the stretched square";
    EXPECT_TRUE(isNear(at({230, 250}), kBlue)) << "the square kept square";
    EXPECT_EQ(Probe::awoken, 1);
}

TEST_F(TemplatesAheadTest, TheNextFrameOfAFlipIsMadeForTheImageItShowsIn) {
    ctx.prefabs().instantiate("Test/Popup", canvas->gameObject());
    frame();
    const auto next = ctx.resources().load<Sprite>("two_squares");
    // The image still shows its old sprite here; only its rectangle and the canvas scale matter
    // for the size of the next one. The 70 x 50 rectangle gives each of the two squares 35 units,
    // so x 90 is red and x 140 blue.
    square->prepareAhead(display, canvas->scaleFactor(), *next);
    waitForTheWorker();
    ASSERT_GT(display.preparedBytes(), 0u);
    square->sprite = next;
    frame();
    EXPECT_EQ(display.preparedBytes(), 0u) << "taken by the frame that shows it, at its size";
    EXPECT_TRUE(isNear(at({90, 250}), kRed));
    EXPECT_TRUE(isNear(at({140, 250}), kBlue)) << "the next picture, stretched over the image";
}

TEST_F(TemplatesAheadTest, TheScreenIsMadeFirstThenItsNextPopups) {
    auto* ahead = canvas->gameObject()->addComponent<TemplatesAhead>();
    ahead->templates = {"Test/Nowhere", "Test/Popup"};
    ahead->delay = 0;
    // With a delay of 0 the cover is the only thing left to hold the work back, so the five
    // covered frames test just that.
    display.setCovered(true);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(ahead->preparedSprites(), 0u) << "nothing is made ahead while the screen is covered";
    display.setCovered(false);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(ahead->preparedSprites(), 3u) << "a template that cannot be built is passed over";
    waitForTheWorker();
    EXPECT_GT(display.preparedBytes(), 0u);
}

}  // namespace
