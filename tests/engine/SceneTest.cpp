/*
 * Checks scene changes and prefabs. Scenes are registered as functions that build their objects,
 * and a load is only a request that takes effect at a later point in the frame cycle. Objects
 * marked to survive stay, and the others are torn down before the new scene is built. Prefabs are
 * building functions too, found by path.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Context.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {
struct Scenes : ::testing::Test {
    Journal j;
    Context ctx;
    std::vector<std::pair<int, int>> changes;
    void SetUp() override {
        // The order of adding gives the index: title is 0 and game is 1.
        ctx.scenes().add("title", [this](Context&) { GameObject::create("title")->addComponent<enginetest::Recorder>(&j, "title"); });
        ctx.scenes().add("game", [this](Context&) { GameObject::create("game")->addComponent<enginetest::Recorder>(&j, "game"); });
        // Added before the first load, so the changes begin with the pair -1, 0, where -1 means no
        // scene was active yet.
        ctx.scenes().activeSceneChanged.add([this](int a, int b) { changes.emplace_back(a, b); });
        ctx.scenes().loadImmediately(0);
    }
};
}  // namespace

TEST_F(Scenes, LoadAtEndOfFrameKeepsSurvivors) {
    auto* keeper = GameObject::create("keeper");
    keeper->addComponent<enginetest::Recorder>(&j, "keeper");
    keeper->dontDestroyOnLoad();
    ctx.frame(0.1f);
    j.clear();
    ctx.scenes().load(1);
    EXPECT_NE(GameObject::find("title"), nullptr) << "nothing changes before the end of the frame";
    ctx.frame(0.1f);
    EXPECT_EQ(GameObject::find("title"), nullptr);
    EXPECT_NE(GameObject::find("game"), nullptr);
    EXPECT_EQ(GameObject::find("keeper"), keeper);
    EXPECT_EQ(ctx.scenes().activeIndex(), 1);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{-1, 0}, {0, 1}}));
    // The old scene was torn down before the new one was built.
    Journal tail(j.end() - 4, j.end());
    EXPECT_EQ(tail, (Journal{"title.disable", "title.destroy", "game.awake", "game.enable"}));
}

TEST_F(Scenes, AsyncLoadCompletesOnALaterFrameAndCanBeAwaited) {
    struct Loader : Component {};
    auto* l = GameObject::create("loader");
    // The task runs on this object's component, so the object has to survive the change of scene
    // the task waits for.
    l->dontDestroyOnLoad();
    auto* comp = l->addComponent<Loader>();
    bool after = false;
    // The flag is a parameter because a coroutine keeps its parameters in its own frame, while
    // captures stay in the lambda object, which would have to outlive the task.
    auto t = [](bool& after) -> Task {
        co_await Context::current().scenes().loadAsync(1);
        after = true;
    };
    // The frame is split by hand so that the request is made after the update part. The end of the
    // same frame must not complete it yet.
    ctx.update(0.1f);
    comp->startTask(t(after));
    ctx.endFrame();
    EXPECT_EQ(ctx.scenes().activeIndex(), 0);
    ctx.frame(0.1f);
    EXPECT_EQ(ctx.scenes().activeIndex(), 1);
    ctx.frame(0.1f);
    EXPECT_TRUE(after);
    // An index with no scene is refused at the call, not at the end of the frame.
    EXPECT_THROW(ctx.scenes().load(9), std::out_of_range);
}

TEST(Prefabs, RegisteredByPathAndHeldInFields) {
    Context ctx;
    ctx.prefabs().add("Util/Thing", [](GameObject* parent) {
        auto* o = GameObject::create("Thing", parent);
        GameObject::create("Inner", o);
        return o;
    });
    auto* parent = GameObject::create("parent");
    auto* a = ctx.prefabs().instantiate("Util/Thing", parent, {1, 2, 0});
    Prefab held = ctx.prefabs().get("Util/Thing");
    auto* b = held.instantiate(parent, {3, 0, 0});
    EXPECT_NE(a, b);
    EXPECT_EQ(parent->childCount(), 2u);
    EXPECT_EQ(a->transform().localPosition(), Vec3(1, 2, 0));
    EXPECT_NE(b->findChild("Inner"), nullptr);
    EXPECT_THROW(ctx.prefabs().get("Util/Missing"), std::runtime_error);
}
