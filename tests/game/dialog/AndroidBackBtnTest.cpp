/*
 * Tests the registry that gives the back key to the screen on top. Screens join when they are
 * enabled and leave when disabled; a key press calls Close on the last one in, or raises the empty
 * event if there is none. The fixture supplies its own input and steps the frames by hand, and the
 * screens write their names to a log that the tests compare.
 */
#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "engine/input/Input.h"
#include "game/dialog/AndroidBackBtn.h"

namespace {

/// A closable screen that joins the back key while active, as the game's panels do.
class Screen : public engine::Component, public IAndroidBackBtn {
public:
    explicit Screen(std::vector<std::string>& log) : log_(log) {}
    // Only records the call and stays active, so the screen keeps its place on top until a test
    // deactivates it.
    void Close() override { log_.push_back(gameObject()->name()); }

protected:
    void onEnable() override { AndroidBackBtn::Add(this); }
    void onDisable() override { AndroidBackBtn::Remove(this); }

private:
    std::vector<std::string>& log_;
};

struct BackKey : ::testing::Test {
    engine::Context ctx;
    engine::Input input;
    std::vector<std::string> closed;
    int empty = 0;
    engine::Event<>::Token emptyToken = AndroidBackBtn::OnClickEmpty().add([this] { ++empty; });

    BackKey() { ctx.provide<engine::Input>(&input); }
    // The handler holds this fixture's address, so it must be removed before the fixture goes
    // away.
    ~BackKey() override { AndroidBackBtn::OnClickEmpty().remove(emptyToken); }

    engine::GameObject* screen(const std::string& name) {
        auto* o = engine::GameObject::create(name);
        o->addComponent<Screen>(closed);
        return o;
    }
    // The order matters: the key is entered, beginFrame makes it part of the coming frame, and
    // ctx.frame lets the registry react.
    void press() {
        input.backKey();
        input.beginFrame();
        ctx.frame(0.025f);
        input.beginFrame();  // the release is seen in one frame only
    }
};

}  // namespace

TEST_F(BackKey, ClosesTheTopScreenThenTheNextThenReportsNone) {
    engine::GameObject* cats = screen("Cats");
    engine::GameObject* detail = screen("Detail");
    press();
    EXPECT_EQ(closed, std::vector<std::string>{"Detail"});
    press();
    EXPECT_EQ(closed, (std::vector<std::string>{"Detail", "Detail"})) << "it stays on top until it goes inactive";
    detail->setActive(false);
    press();
    EXPECT_EQ(closed.back(), "Cats");
    cats->setActive(false);
    EXPECT_EQ(empty, 0);
    press();
    EXPECT_EQ(empty, 1) << "nothing to close";
    // Detail twice and Cats once; the fourth press reached no screen.
    EXPECT_EQ(closed.size(), 3u);
}

TEST_F(BackKey, ReAddingMovesToTheTopAndADestroyedTopIsSkipped) {
    engine::GameObject* a = screen("A");
    engine::GameObject* b = screen("B");
    // A lies below B, and adding it again moves it up, so the order becomes B, A with still two
    // entries.
    AndroidBackBtn::Add(a->getComponent<Screen>());
    EXPECT_EQ(AndroidBackBtn::Instance()->Contents().size(), 2u) << "not added twice";
    press();
    EXPECT_EQ(closed, std::vector<std::string>{"A"});

    engine::GameObject* c = screen("C");
    c->destroy();  // gone without leaving: the destroy is still pending
    // C was enabled last and is on top, yet it is passed over both while its destroy is pending
    // and after the frame that completes it. A is closed each time.
    AndroidBackBtn::CloseLast();
    ctx.frame(0.025f);
    AndroidBackBtn::CloseLast();
    EXPECT_EQ(closed, (std::vector<std::string>{"A", "A", "A"}));
    // Closes the screen it is given, though B is not on top.
    AndroidBackBtn::Close(b->getComponent<Screen>());
    EXPECT_EQ(closed.back(), "B");
}

TEST_F(BackKey, OneRegistryKeptAcrossScenes) {
    AndroidBackBtn* first = AndroidBackBtn::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "AndroidBackBtn");
    EXPECT_TRUE(first->gameObject()->survivesSceneChange());
    // A second registry, as a scene with its own copy would bring in. It has to give way within a
    // frame, so that screens already registered with the first are not lost.
    auto* copy = engine::GameObject::create("AndroidBackBtn");
    engine::Ref<engine::GameObject> copyRef(copy);
    copy->addComponent<AndroidBackBtn>();
    ctx.frame(0.025f);
    EXPECT_FALSE(copyRef) << "the second copy destroyed itself";
    EXPECT_EQ(AndroidBackBtn::Instance(), first);
}
