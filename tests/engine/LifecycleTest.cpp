/*
 * Fixes the order in which components get their lifecycle calls, and how objects, transforms and
 * references behave around it. Recorder components write their calls into a journal, the test
 * drives frames by hand, and the journal is compared as a whole or by its tail. The journal is
 * declared ahead of the Context, so it outlives it, because recorders keep a plain pointer to it.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Context.h"

using namespace engine;
using enginetest::Recorder;
using Journal = std::vector<std::string>;

TEST(Lifecycle, OrderOverFramesForANewObject) {
    Journal j;
    Context ctx;
    auto* o = GameObject::create("a");
    o->addComponent<Recorder>(&j, "a");
    EXPECT_EQ(j, (Journal{"a.awake", "a.enable"}));
    ctx.frame(0.016f);
    ctx.frame(0.016f);
    EXPECT_EQ(j, (Journal{"a.awake", "a.enable", "a.start", "a.update", "a.update"}));
    o->destroy();
    EXPECT_EQ(j.size(), 5u) << "destroy waits for the end of the frame";
    // The destroyed object still gets its update in this frame; disable and destroy follow at the
    // frame's end.
    ctx.frame(0.016f);
    EXPECT_EQ(j, (Journal{"a.awake", "a.enable", "a.start", "a.update", "a.update", "a.update", "a.disable",
                          "a.destroy"}));
}

TEST(Lifecycle, InactiveObjectAwakesOnlyWhenActivated) {
    Journal j;
    Context ctx;
    auto* parent = GameObject::create("p");
    // Switched off before the child exists, so the child's component is added under an inactive
    // parent and its awake is held back. The child's own flag stays true, which is why activating
    // the parent is enough.
    parent->setActive(false);
    auto* child = GameObject::create("c", parent);
    child->addComponent<Recorder>(&j, "c");
    ctx.frame(0.016f);
    EXPECT_TRUE(j.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->setActive(true);
    EXPECT_EQ(j, (Journal{"c.awake", "c.enable"}));
}

TEST(Lifecycle, EnableTopDownDisableAndDestroyBottomUp) {
    Journal j;
    Context ctx;
    auto* root = GameObject::create("root");
    auto* mid = GameObject::create("mid", root);
    auto* leaf = GameObject::create("leaf", mid);
    // With the root off, the three adds below journal nothing. One activation then makes all the
    // calls together, so their order shows the walk down the tree and not the order of the adds.
    root->setActive(false);
    root->addComponent<Recorder>(&j, "root");
    mid->addComponent<Recorder>(&j, "mid");
    leaf->addComponent<Recorder>(&j, "leaf");
    root->setActive(true);
    EXPECT_EQ(j, (Journal{"root.awake", "root.enable", "mid.awake", "mid.enable", "leaf.awake", "leaf.enable"}));
    j.clear();
    root->setActive(false);
    EXPECT_EQ(j, (Journal{"leaf.disable", "mid.disable", "root.disable"}));
    j.clear();
    root->setActive(true);
    root->destroy();
    // The journal also holds calls from the reactivation and from the frame itself, so only the
    // last six entries are compared: two for each of the three objects.
    ctx.frame(0.016f);
    // Start comes before the last update; then the teardown, children first.
    Journal tail(j.end() - 6, j.end());
    EXPECT_EQ(tail, (Journal{"leaf.disable", "leaf.destroy", "mid.disable", "mid.destroy", "root.disable",
                             "root.destroy"}));
}

TEST(Lifecycle, ObjectsCreatedAndDestroyedDuringAFrame) {
    Journal j;
    Context ctx;
    auto* spawner = GameObject::create("spawner");
    auto* rec = spawner->addComponent<Recorder>(&j, "s");
    // Doubles as the guard in the hook: once it is set, later updates create nothing more.
    Ref<GameObject> spawned;
    rec->onUpdate = [&] {
        if (!spawned) {
            spawned = GameObject::create("n");
            spawned->addComponent<Recorder>(&j, "n");
        }
    };
    ctx.frame(0.016f);
    // Made during the update pass: awake and enable at once, start and update next frame.
    EXPECT_EQ(j, (Journal{"s.awake", "s.enable", "s.start", "s.update", "n.awake", "n.enable"}));
    j.clear();
    ctx.frame(0.016f);
    // The new object's start comes before even the spawner's update, so waiting starts run ahead
    // of the whole update pass and not just ahead of their own object's update.
    EXPECT_EQ(j, (Journal{"n.start", "s.update", "n.update"}));
    j.clear();
    // Destroyed by someone else during the frame: still updates this frame, gone after it.
    rec->onUpdate = [&] { spawned->destroy(); };
    ctx.frame(0.016f);
    EXPECT_EQ(j, (Journal{"s.update", "n.update", "n.disable", "n.destroy"}));
    EXPECT_FALSE(spawned);
}

TEST(Lifecycle, RefReadsNullAfterDestroyAndDisabledComponentSkipsUpdate) {
    Journal j;
    Context ctx;
    auto* o = GameObject::create("o");
    auto* child = GameObject::create("child", o);
    auto* rec = child->addComponent<Recorder>(&j, "r");
    Ref<GameObject> ro(o);
    Ref<Recorder> rr(rec);
    ctx.frame(0.016f);
    rec->setEnabled(false);
    EXPECT_EQ(j.back(), "r.disable");
    ctx.frame(0.016f);
    EXPECT_EQ(j.back(), "r.disable") << "a disabled component is not updated";
    o->destroy();
    EXPECT_TRUE(ro) << "still there until the end of the frame";
    // Ends the frame without an update pass, so the destruction is the one thing that can add to
    // the journal here.
    ctx.endFrame();
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rr);
    EXPECT_TRUE(isNullOrDestroyed(rr));
    EXPECT_EQ(j.back(), "r.destroy") << "destroyed even while disabled, because it had awoken";
}

TEST(Lifecycle, PauseReachesLiveEnabledComponents) {
    Journal j;
    Context ctx;
    GameObject::create("a")->addComponent<Recorder>(&j, "a");
    auto* b = GameObject::create("b");
    b->addComponent<Recorder>(&j, "b");
    b->setActive(false);
    // Drops the awake, enable and disable entries of the setup, leaving room for the pause calls
    // alone.
    j.clear();
    ctx.broadcastPause(true);
    ctx.broadcastPause(false);
    EXPECT_EQ(j, (Journal{"a.pause", "a.resume"}));
}

TEST(Transform, WorldAndLocalFollowTheParent) {
    Context ctx;
    auto* p = GameObject::create("p");
    p->transform().setLocalPosition({1, 2, 0});
    p->transform().setLocalScale(2);
    auto* c = GameObject::create("c", p);
    c->transform().setLocalPosition({1, 0, 0});
    // The child's offset (1, 0) is scaled by 2 to (2, 0) and added to the parent's (1, 2), giving
    // (3, 2).
    EXPECT_EQ(c->transform().position(), Vec3(3, 2, 0));
    EXPECT_EQ(c->transform().lossyScale(), Vec3(2, 2, 2));
    // A quarter turn takes the scaled offset (2, 0) to (0, 2), so the child lands at (1, 4). The
    // comparison allows for rounding in the rotation.
    p->transform().setLocalRotation(90);
    EXPECT_NEAR(c->transform().position().x, 1, 1e-5);
    EXPECT_NEAR(c->transform().position().y, 4, 1e-5);
    // Sets the world position, so the local one has to be worked back through the parent: the
    // offset (4, 3) turned back is (3, -4), and halved it is (1.5, -2).
    c->transform().setPosition({5, 5, 0});
    EXPECT_NEAR(c->transform().position().x, 5, 1e-5);
    EXPECT_NEAR(c->transform().position().y, 5, 1e-5);

    auto* q = GameObject::create("q");
    // With true the world placement is kept. The new parent is still at its defaults, so the
    // child's local position becomes its world position, 5 and 5.
    c->setParent(q, true);
    EXPECT_NEAR(c->transform().localPosition().x, 5, 1e-5);
    EXPECT_EQ(c->transform().lossyScale(), Vec3(2, 2, 2)) << "world scale kept when reparented";
    EXPECT_EQ(p->childCount(), 0u);
    EXPECT_EQ(q->child(0), c);
}

TEST(Hierarchy, SiblingOrderFindAndComponentLookup) {
    Journal j;
    Context ctx;
    auto* root = GameObject::create("root");
    auto* a = GameObject::create("a", root);
    auto* b = GameObject::create("b", root);
    auto* bb = GameObject::create("deep", b);
    bb->addComponent<Recorder>(&j, "deep");
    // The children were a, b and are now b, a, so a has index 1.
    a->setAsLastSibling();
    EXPECT_EQ(root->child(0), b);
    EXPECT_EQ(a->siblingIndex(), 1u);
    EXPECT_EQ(root->findChild("b/deep"), bb);
    EXPECT_EQ(root->findChild("b/none"), nullptr);
    EXPECT_EQ(GameObject::find("deep"), bb);
    EXPECT_NE(root->getComponentInChildren<Recorder>(), nullptr);
    b->setActive(false);
    EXPECT_EQ(GameObject::find("deep"), nullptr) << "find skips inactive objects";
    EXPECT_EQ(root->getComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->getComponentInChildren<Recorder>(true), nullptr);
    // The search upwards begins at the object itself and finds the recorder even though b, and so
    // everything under it, is inactive.
    EXPECT_EQ(bb->getComponentInParent<Recorder>(), bb->getComponent<Recorder>());
    b->setParent(bb);  // into its own descendant: refused
    EXPECT_EQ(b->parent(), root);
}
