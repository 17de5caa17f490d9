/*
 * Tests the badges a creator puts on buttons and takes off again. A badge is a tagged child of its
 * button, and Add gives an object at most one, relying on a template registered with the context's
 * prefabs. The creator tracks its badges in Icons, while the static HasNewIcon has only the object
 * to go by. Removal takes effect in the tree with the frame, so the tests run one before they
 * count children.
 */
#include <gtest/gtest.h>

#include "AnimationFixture.h"
#include "engine/resources/ResourceError.h"
#include "engine/ui/RectLayout.h"
#include "game/animation/NewIconCreator.h"
#include "game/animation/NewIconTemplate.h"

using namespace animation_test;

struct NewIcons : AnimationFixture {
    NewIconCreator creator;

    // The template has to be registered before the first Add, which throws without it, as the last
    // test here shows.
    NewIcons() { registerNewIconTemplate(ctx.prefabs()); }

    engine::GameObject* button(const std::string& name, engine::Vec2 at) {
        auto* o = engine::GameObject::create(name, canvas->gameObject());
        engine::RectLayout::of(o).anchor({0, 0}, {80, 80}, at);
        o->addComponent<engine::Image>();
        return o;
    }
    // Counts tagged children, and a badge just removed may still be among them until the frame
    // ends; run a frame between a Remove and this count.
    static int badges(const engine::GameObject* o) {
        int n = 0;
        for (std::size_t i = 0; i < o->childCount(); ++i) n += o->child(i)->tag() == NewIconCreator::TAG ? 1 : 0;
        return n;
    }
    /// The badge sits over the button's top-right corner.
    void expectOnCorner(engine::GameObject* b) {
        // The world rectangles read below are results of the layout, so it has to be brought up to
        // date first.
        canvas->updateLayout();
        engine::GameObject* icon = nullptr;
        for (engine::GameObject* c : b->children())
            if (c->tag() == NewIconCreator::TAG) icon = c;
        // A fatal assertion leaves only this helper; the calling test goes on after it.
        ASSERT_NE(icon, nullptr) << b->name();
        const engine::Rect r = b->getComponent<engine::RectLayout>()->worldRect();
        const engine::Rect i = icon->getComponent<engine::RectLayout>()->worldRect();
        EXPECT_NEAR(i.w, 44, 0.01) << b->name();
        // y grows upwards, so x + w and y + h give the top-right corner. Along x, a button from 60
        // to 140 and a badge from 106 to 150 pass both checks: the badge covers 140, and its
        // centre, 128, lies inside the button.
        EXPECT_TRUE(i.contains({r.x + r.w, r.y + r.h})) << b->name();
        EXPECT_TRUE(r.contains({i.x + i.w / 2, i.y + i.h / 2})) << b->name() << ": mostly over the button";
        const auto* img = icon->getComponent<engine::Image>();
        ASSERT_NE(img, nullptr);
        ASSERT_NE(img->sprite, nullptr);
        EXPECT_EQ(img->sprite->path(), "UI/NewIcon");
    }
};

TEST_F(NewIcons, AddPutsOneBadgeOnEachObjectFromTheTemplateThenCopies) {
    engine::GameObject* a = button("A", {100, 100});
    engine::GameObject* b = button("B", {200, 100});
    engine::GameObject* c = button("C", {100, 300});
    EXPECT_FALSE(creator.HasNewIcons());
    creator.Add(a);
    creator.Add(a);
    EXPECT_EQ(badges(a), 1) << "a second Add adds nothing";
    EXPECT_TRUE(NewIconCreator::HasNewIcon(a));
    engine::GameObject* list[] = {a, b, c, nullptr};
    // a has its badge already and the null entry is passed over, so the list adds two and Icons
    // goes from one to three.
    creator.Add(list);
    EXPECT_EQ(creator.Icons.size(), 3u);
    frames(1);
    for (engine::GameObject* o : {a, b, c}) {
        EXPECT_EQ(badges(o), 1) << o->name();
        expectOnCorner(o);
    }
    EXPECT_TRUE(creator.HasNewIcons());
}

TEST_F(NewIcons, RemoveAndRemoveAll) {
    engine::GameObject* a = button("A", {100, 100});
    engine::GameObject* b = button("B", {200, 100});
    engine::GameObject* plain = button("Plain", {300, 100});
    creator.Add(a);
    creator.Add(b);
    creator.Remove(plain);
    EXPECT_EQ(creator.Icons.size(), 2u) << "nothing to take off";
    EXPECT_EQ(plain->childCount(), 0u);

    creator.Remove(a);
    EXPECT_EQ(creator.Icons.size(), 1u);
    EXPECT_FALSE(NewIconCreator::HasNewIcon(a)) << "a badge on its way out no longer counts";
    creator.Add(a);  // the same frame: a fresh badge, a copy of B's
    // The frame lets the removed badge leave the tree, so that the count finds only the fresh one.
    frames(1);
    EXPECT_EQ(badges(a), 1);
    expectOnCorner(a);

    creator.RemoveAll();
    EXPECT_TRUE(creator.Icons.empty());
    EXPECT_FALSE(creator.HasNewIcons());
    frames(1);
    EXPECT_EQ(badges(a) + badges(b), 0);
}

TEST_F(NewIcons, BadgesGoWithTheirButtons) {
    engine::GameObject* a = button("A", {100, 100});
    engine::GameObject* b = button("B", {200, 100});
    creator.Add(a);
    a->destroy();
    frames(1);
    // Nobody called Remove: the badge went as a child of the destroyed button, and the creator
    // must not count it any longer.
    EXPECT_FALSE(creator.HasNewIcons());
    creator.Add(b);  // its first badge is gone: from the template again
    frames(1);
    expectOnCorner(b);
    creator.RemoveAll();
}

TEST(NewIconsWithoutTemplate, AMissingTemplateIsABrokenResource) {
    engine::Context ctx;
    NewIconCreator creator;
    auto* o = engine::GameObject::create("Button");
    EXPECT_THROW(creator.Add(o), engine::ResourceError);
    // The failure leaves nothing half recorded: Icons has no entry for a badge that was never
    // made.
    EXPECT_TRUE(creator.Icons.empty());
}
