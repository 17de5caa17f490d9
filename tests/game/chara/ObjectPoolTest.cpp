/*
 * Exercises a pool that hands out copies of a template and takes them back for reuse. Spawn
 * prefers an idle object and copies the template only when none is left; Despawn deactivates an
 * object and stacks it. The tests follow objects by pointer and count the parent's children to
 * tell reuse from new copies. Destruction is deferred, so a frame is run before destroyed objects
 * are checked.
 */
#include "CharaFixture.h"
#include "game/chara/DiveCharaAnimeObj.h"
#include "game/chara/ObjectPool.h"

using namespace chara_test;

namespace {

using Pool = ObjectPool<DiveCharaAnimeObj>;

/// A template placed off its parent's origin, so copies show whether they keep it.
engine::Prefab placedTemplate() {
    // Wraps the ordinary template and moves the built object, so a copy that lost its placement
    // would not be at (1, 2, 0).
    return engine::Prefab("Diver", [](engine::GameObject* parent) {
        engine::GameObject* o = DiveCharaAnimeObj::makeTemplate().build(parent);
        o->transform().setLocalPosition({1, 2, 0});
        return o;
    });
}

struct PoolTest : CharaFixture {
    engine::GameObject* parent = engine::GameObject::create("Parent");

    // Children already marked for destruction are left out, since they stay in the list until the
    // destroy is carried out.
    std::size_t live() const {
        std::size_t n = 0;
        for (auto* c : parent->children()) n += c->destroyPending() ? 0 : 1;
        return n;
    }
};

}  // namespace

TEST_F(PoolTest, CopiesGoUnderTheParentAndComeBackLastInFirstOut) {
    Pool pool(placedTemplate(), parent);
    DiveCharaAnimeObj* a = pool.Spawn();
    DiveCharaAnimeObj* b = pool.Spawn();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->gameObject()->parent(), parent);
    EXPECT_EQ(a->transform().localPosition(), (engine::Vec3{1, 2, 0})) << "the template's own placement";
    EXPECT_TRUE(a->gameObject()->activeSelf());

    pool.Despawn(a);
    pool.Despawn(b);
    // Count covers the idle objects only: two here, none once both are out again.
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // b went in last, so it comes out first and a follows.
    EXPECT_EQ(pool.Spawn(), b);
    EXPECT_EQ(pool.Spawn(), a);
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(live(), 2u) << "nothing new was made";
}

TEST_F(PoolTest, ADoubleDespawnStacksTheObjectOnce) {
    Pool pool(placedTemplate(), parent);
    DiveCharaAnimeObj* a = pool.Spawn();
    pool.Despawn(a);
    // Were a stacked twice, the two Spawn calls below would both return it and two dives would
    // share one object.
    pool.Despawn(a);
    EXPECT_EQ(pool.Count(), 1);
    DiveCharaAnimeObj* first = pool.Spawn();
    DiveCharaAnimeObj* second = pool.Spawn();
    EXPECT_EQ(first, a);
    EXPECT_NE(second, a) << "one object is never handed out for two dives";
}

TEST_F(PoolTest, IdleObjectsDestroyedMeanwhileAreSkipped) {
    Pool pool(placedTemplate(), parent);
    DiveCharaAnimeObj* a = pool.Spawn();
    DiveCharaAnimeObj* b = pool.Spawn();
    pool.Despawn(a);
    pool.Despawn(b);
    // b lies on top of the stack, so Spawn meets the dead entry first and must pass over it to
    // reach a.
    engine::destroy(b->gameObject());
    frames(1);
    EXPECT_EQ(pool.Spawn(), a);
}

TEST_F(PoolTest, ClearAndDisposeDestroyTheIdleObjectsOnce) {
    Pool pool(placedTemplate(), parent);
    DiveCharaAnimeObj* out = pool.Spawn();
    DiveCharaAnimeObj* idle = pool.Spawn();
    pool.Despawn(idle);
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0);
    frames(1);
    // Two copies were made and only the idle one is destroyed; the one still out is not the pool's
    // to clear.
    EXPECT_EQ(live(), 1u);

    // Clear leaves the pool usable: this Spawn makes a new copy, which goes back at once so that
    // Dispose has an idle object to destroy.
    pool.Despawn(pool.Spawn());
    pool.Dispose();
    EXPECT_TRUE(pool.IsDisposed);
    EXPECT_FALSE(pool.Obj);
    // A repeated Dispose must change nothing.
    pool.Dispose();
    frames(1);
    EXPECT_EQ(live(), 1u) << "the object out of the pool is left alone";
    EXPECT_EQ(pool.Spawn(), nullptr) << "no template to copy";

    // The dive that was out ends after the pool is gone: it is destroyed, not kept for ever.
    engine::Ref<DiveCharaAnimeObj> late(out);
    pool.Despawn(out);
    frames(1);
    EXPECT_FALSE(late);
    EXPECT_EQ(live(), 0u);
}

TEST_F(PoolTest, WithoutAParentThePoolMakesItsOwn) {
    Pool pool(placedTemplate());
    DiveCharaAnimeObj* a = pool.Spawn();
    ASSERT_TRUE(a);
    // The pool's own parent takes the prefab's name, \"Diver\", with \"_Pool\" added.
    EXPECT_EQ(a->gameObject()->parent()->name(), "Diver_Pool");
}
