/*
 * Pins down the rules of a static registry that calls its entries once per frame. The first add
 * creates the instance in the current scene, storage grows by doubling, and a removal moves the
 * last entry into the gap. Each test therefore opens its own context, and the order of entries is
 * not kept.
 */
#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "game/animation/UpdateExecutor.h"

namespace {
struct Counter : IUpdateExecutor {
    int calls = 0;
    // Runs inside the pass, after the call is counted, so a test can change the list while it is
    // being walked.
    std::function<void()> hook;
    void MyUpdate() override {
        ++calls;
        if (hook) hook();
    }
};
}  // namespace

TEST(UpdateExecutor, GrowsByDoublingAndCompactsWithTheLastEntry) {
    engine::Context ctx;
    EXPECT_EQ(UpdateExecutor::instance(), nullptr);
    UpdateExecutor::Remove(nullptr);
    Counter never;
    UpdateExecutor::Remove(&never);
    EXPECT_EQ(UpdateExecutor::instance(), nullptr) << "removing creates no instance";

    // Sized up front because the executor keeps pointers to the elements; growing the vector later
    // would leave them dangling.
    std::vector<Counter> c(20);
    for (auto& e : c) UpdateExecutor::Add(&e);
    auto* ex = UpdateExecutor::instance();
    ASSERT_NE(ex, nullptr);
    EXPECT_EQ(ex->gameObject()->name(), "UpdateExecutor");
    EXPECT_EQ(ex->capacity(), 32);
    EXPECT_EQ(ex->Tail, 20);
    UpdateExecutor::Remove(&c[2]);
    EXPECT_EQ(ex->Tail, 19);
    EXPECT_EQ(ex->Updates[2], &c[19]) << "the last entry fills the hole";
    EXPECT_EQ(ex->capacity(), 32) << "never shrinks";
    UpdateExecutor::Remove(&never);
    EXPECT_EQ(ex->Tail, 19);

    // The entry moved from slot 19 to slot 2 must run once, not at both places.
    ctx.frame(0.025f);
    EXPECT_EQ(c[0].calls, 1);
    EXPECT_EQ(c[2].calls, 0);
    EXPECT_EQ(c[19].calls, 1);
}

TEST(UpdateExecutor, DuplicatesAndChangesDuringThePass) {
    engine::Context ctx;
    Counter twice, late, remover, last;
    UpdateExecutor::Add(&twice);
    UpdateExecutor::Add(&twice);
    UpdateExecutor::Add(&remover);
    UpdateExecutor::Add(&last);
    bool added = false;
    // The slots are twice, twice, remover, last. Adding `late` puts it in slot 4, and removing
    // slot 2 moves it there; the pass goes on with slot 3 and ends.
    remover.hook = [&] {
        if (!added) {
            added = true;
            UpdateExecutor::Add(&late);  // called in this same pass
            UpdateExecutor::Remove(&remover);  // `late` moves into this slot, already passed
        }
    };
    ctx.frame(0.025f);
    EXPECT_EQ(twice.calls, 2) << "an entry added twice runs twice";
    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(last.calls, 1);
    EXPECT_EQ(late.calls, 0) << "moved into a slot the pass had gone by";
    // Takes out one of the two entries, so the next frame raises the count from 2 to 3.
    UpdateExecutor::Remove(&twice);
    ctx.frame(0.025f);
    EXPECT_EQ(twice.calls, 3);
    EXPECT_EQ(late.calls, 1);
}

TEST(UpdateExecutor, GoesWithItsSceneAndASecondInstanceRemovesItself) {
    engine::Context ctx;
    Counter a;
    UpdateExecutor::Add(&a);
    auto* first = UpdateExecutor::instance();
    auto* second = engine::GameObject::create("another")->addComponent<UpdateExecutor>();
    ctx.frame(0.025f);
    EXPECT_EQ(UpdateExecutor::instance(), first);
    EXPECT_EQ(engine::GameObject::find("another"), nullptr);
    (void)second;
    first->gameObject()->destroy();
    ctx.frame(0.025f);
    EXPECT_EQ(UpdateExecutor::instance(), nullptr);
}
