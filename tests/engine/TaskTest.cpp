/*
 * Runs coroutine tasks that a component starts and a context drives frame by frame. Starting a
 * task runs it up to its first wait; later frames resume it once that wait is over, and the steps
 * write to a journal that the tests compare with the expected order. The fixture supplies the
 * context, one component to own the tasks and the journal they share.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {
struct Runner : Component {};

struct Fixture : ::testing::Test {
    // Declared before the context, so it is destroyed after it: tasks still alive at the end of a
    // test hold references to this journal.
    Journal j;
    Context ctx;
    Runner* runner = GameObject::create("runner")->addComponent<Runner>();
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) ctx.frame(dt);
    }
};
using Tasks = Fixture;

Task frameSteps(Journal& j) {
    j.push_back("a");
    co_await nextFrame();
    j.push_back("b");
    co_await nextFrame();
    j.push_back("c");
}
}  // namespace

TEST_F(Tasks, RunsToFirstWaitAtOnceThenOneStepPerFrame) {
    runner->startTask(frameSteps(j));
    EXPECT_EQ(j, (Journal{"a"}));
    frames(1);
    EXPECT_EQ(j, (Journal{"a", "b"}));
    frames(3);
    EXPECT_EQ(j, (Journal{"a", "b", "c"}));
    EXPECT_EQ(ctx.tasks().running(), 0u);
}

TEST_F(Tasks, WaitsForScaledSeconds) {
    auto t = [](Journal& j) -> Task {
        co_await seconds(0.25);
        j.push_back("done");
    };
    ctx.time().setTimeScale(0.5f);
    runner->startTask(t(j));
    frames(4);  // 0.2 s of scaled time
    EXPECT_TRUE(j.empty());
    // Four frames gave 4 x 0.1 x 0.5 = 0.2 s; the fifth brings the scaled total to 0.25 s and ends
    // the wait.
    frames(1);
    EXPECT_EQ(j, (Journal{"done"}));
}

TEST_F(Tasks, EndOfFrameConditionAndAsyncOperation) {
    AsyncOperation op;
    bool flag = false;
    // Parameters live in the coroutine's own frame, whereas captures would stay in the lambda
    // object, which would then have to outlive the task. op comes in by value, yet completing the
    // test's own op ends the wait, so copies share one state.
    auto t = [](Journal& j, bool& flag, AsyncOperation op) -> Task {
        co_await endOfFrame();
        j.push_back("end");
        co_await until([&flag] { return flag; });
        j.push_back("cond");
        co_await op;
        j.push_back("op");
    };
    runner->startTask(t(j, flag, op));
    ctx.update(0.1f);
    EXPECT_TRUE(j.empty()) << "end-of-frame waits resume after drawing, not in update";
    ctx.endFrame();
    EXPECT_EQ(j, (Journal{"end"}));
    frames(2);
    EXPECT_EQ(j.size(), 1u);
    flag = true;
    frames(1);
    EXPECT_EQ(j, (Journal{"end", "cond"}));
    frames(2);
    op.complete();
    frames(1);
    EXPECT_EQ(j, (Journal{"end", "cond", "op"}));
}

TEST_F(Tasks, AwaitsAnotherTaskAndAHandle) {
    auto child = [](Journal& j) -> Task {
        j.push_back("child");
        co_await nextFrame();
        j.push_back("child done");
    };
    auto parent = [&](Journal& j) -> Task {
        // The child runs to its first wait as part of the parent's start, so its first entry is
        // there before startTask returns.
        co_await child(j);
        j.push_back("parent");
    };
    runner->startTask(parent(j));
    EXPECT_EQ(j, (Journal{"child"}));
    frames(1);
    EXPECT_EQ(j, (Journal{"child", "child done", "parent"})) << "the parent goes on in the frame the child ends";

    j.clear();
    TaskHandle h = runner->startTask(frameSteps(j));
    auto waiter = [](Journal& j, TaskHandle h) -> Task {
        co_await h;
        j.push_back("after");
    };
    runner->startTask(waiter(j, h));
    // The awaited task writes "b" in the first frame, and "c" in the second, where it ends. The
    // third leaves room for the waiter, whichever of the two is resumed first.
    frames(3);
    EXPECT_EQ(j, (Journal{"a", "b", "c", "after"}));
}

TEST_F(Tasks, StopByHandleAndWithTheComponent) {
    auto forever = [](Journal& j, std::string name) -> Task {
        for (;;) {
            j.push_back(name);
            co_await nextFrame();
        }
    };
    TaskHandle h = runner->startTask(forever(j, "x"));
    runner->startTask(forever(j, "y"));
    frames(1);
    h.stop();
    EXPECT_TRUE(h.done());
    frames(1);
    // Both write once at the start and once in the first frame; after the stop only "y" is left to
    // write in the second.
    EXPECT_EQ(j, (Journal{"x", "y", "x", "y", "y"}));
    runner->gameObject()->setActive(false);
    frames(2);
    EXPECT_EQ(j.size(), 5u) << "deactivating the object stops its tasks";
    EXPECT_EQ(ctx.tasks().running(), 0u);

    runner->gameObject()->setActive(true);
    runner->startTask(forever(j, "z"));
    runner->gameObject()->destroy();
    frames(2);
    EXPECT_EQ(j.back(), "z");
    EXPECT_EQ(ctx.tasks().running(), 0u);
}

TEST_F(Tasks, ATaskThatDeactivatesItsOwnObjectEndsSafely) {
    auto self = [](Runner* r, Journal& j) -> Task {
        co_await nextFrame();
        // This stops the object's tasks while one of them is executing. The current step still
        // runs on to its next wait, so the coroutine must not be destroyed under it; it is just
        // never resumed.
        r->gameObject()->setActive(false);
        j.push_back("still running this step");
        co_await nextFrame();
        j.push_back("never");
    };
    runner->startTask(self(runner, j));
    frames(3);
    EXPECT_EQ(j, (Journal{"still running this step"}));
}

TEST_F(Tasks, ErrorsAreLoggedAndRefusedOnInactiveObjects) {
    LogCapture log;
    auto bad = []() -> Task {
        co_await nextFrame();
        throw std::runtime_error("boom");
    };
    runner->startTask(bad());
    frames(1);
    EXPECT_TRUE(log.contains("boom", LogLevel::Error));
    runner->gameObject()->setActive(false);
    // Calling frameSteps only creates the task. On an inactive object the start is refused with a
    // handle that is already done, and the body does not run even to its first wait.
    EXPECT_TRUE(runner->startTask(frameSteps(j)).done());
    EXPECT_TRUE(j.empty());
}
