/*
 * Follows pooled dive objects from GetObj through loading and playing back to the pool.
 * PlayDiveAnime shows the chip's picture first, switches to the cat's frames once they are loaded,
 * and reports the end to its listeners, one of which is the provider's own. Deactivation then
 * clears the sprite, the setting and the listeners, so the next user starts fresh. Dives whose
 * frames cannot load take the same way back. The remaining tests cover the provider's own life:
 * stock placed in advance, a duplicate, a missing template, and dives that outlive it.
 */
#include "CharaFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chara/CharaResourcesProvider.h"
#include "game/chara/DiveCharaAnimeObjProvider.h"

using namespace chara_test;

namespace {

/// A scene with the dive-cat provider as the board scene builds it.
struct Dive : CharaFixture {
    DiveCharaAnimeObjProvider* provider = DiveCharaAnimeObjProvider::create();
    std::shared_ptr<engine::Sprite> chipSprite = ctx.resources().load<engine::Sprite>("GameScean/Chip");

    DiveCharaAnimeObj::Setting setting(int cat, engine::Vec3 at = {0.5f, -1, 0}) const {
        return {cat, chipSprite, at, {1.5f, 1.5f, 1.5f}, 0.06f};
    }
    /// Takes a dive object and starts cat `cat` diving.
    DiveCharaAnimeObj* dive(int cat) {
        // GetObj gives null when there is no usable provider, so the dive starts only on a real
        // object and the caller checks the result.
        DiveCharaAnimeObj* obj = DiveCharaAnimeObjProvider::GetObj();
        if (obj) obj->PlayDiveAnime(setting(cat));
        return obj;
    }
    static const engine::SpriteRenderer& renderer(const DiveCharaAnimeObj* o) { return *o->FlipAnime->Renderer; }
    /// Frames until every dive is back in the pool (at most 3 s).
    void untilIdle() {
        // Objects stay children of Parent while they dive, so the pool count equals the child
        // count only once each of them is back.
        for (int i = 0; i < 120 && provider->Pool->Count() < static_cast<int>(provider->Parent->childCount()); ++i)
            frames(1);
    }
};

}  // namespace

TEST_F(Dive, DivesOfAMoveDrawEachAboveTheLast) {
    DiveCharaAnimeObj* a = dive(1);
    DiveCharaAnimeObj* b = dive(2);
    DiveCharaAnimeObj* c = dive(3);
    ASSERT_TRUE(a && b && c);
    // Each dive takes the current layer and moves it on by one: 101, 102, 103, which leaves 104
    // for the next.
    EXPECT_EQ(renderer(a).sortingOrder, 101);
    EXPECT_EQ(renderer(b).sortingOrder, 102);
    EXPECT_EQ(renderer(c).sortingOrder, 103);
    EXPECT_EQ(DiveCharaAnimeObjProvider::CurrentLayer, 104);
    EXPECT_EQ(c->transform().position(), (engine::Vec3{0.5f, -1, 0}));
    EXPECT_EQ(renderer(c).sprite, chipSprite) << "the chip's picture while the frames load";
    EXPECT_EQ(c->phase(), DiveCharaAnimeObj::Phase::LOADING);

    frames(2);
    EXPECT_EQ(c->phase(), DiveCharaAnimeObj::Phase::PLAYING);
    EXPECT_EQ(renderer(c).sprite, CharaResourcesProvider::GetSprites(CharaAnimeType::DIVE, 3).front());
    EXPECT_EQ(c->transform().localScale(), (engine::Vec3{1.5f, 1.5f, 1.5f}));

    untilIdle();
    EXPECT_EQ(provider->Pool->Count(), 3);
    for (auto* o : {a, b, c}) {
        EXPECT_FALSE(o->gameObject()->activeSelf());
        EXPECT_EQ(renderer(o).sprite, nullptr);
        EXPECT_EQ(o->CurrentSetting.DefaultSprite, nullptr);
    }
}

TEST_F(Dive, AReusedObjectHasOneListenerAndStartsVisibleAtItsTemplateSize) {
    int ended = 0;
    DiveCharaAnimeObj* first = DiveCharaAnimeObjProvider::GetObj();
    first->PlayDiveAnime(setting(4), [&](DiveCharaAnimeObj*) { ++ended; });
    EXPECT_EQ(first->EndAnimeAction.size(), 2u) << "the provider's and the caller's";
    untilIdle();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(first->EndAnimeAction.size(), 0u) << "deactivation drops every listener";

    DiveCharaAnimeObj* again = dive(5);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->EndAnimeAction.size(), 1u);
    EXPECT_EQ(renderer(again).color.a, 1.0f) << "not left faded out by the last dive";
    // The setting's scale of 1.5 is not applied yet: while the frames load, the object has the
    // template's size, not the one left by its last dive.
    EXPECT_EQ(again->transform().localScale(), (engine::Vec3{1, 1, 1}));
    // Returning to the pool does not rewind the layer, so the second dive gets 102 although it
    // reuses the first one's object.
    EXPECT_EQ(renderer(again).sortingOrder, 102);
    untilIdle();
    EXPECT_EQ(ended, 1) << "the old caller is not told of the new dive";
}

TEST_F(Dive, FramesThatFailToLoadEndTheDiveAtOnce) {
    // In order: no list at all, a list naming a missing frame, a list without frames, and an id
    // below the dive range.
    for (int cat : {25, 31, 32, 0}) {
        SCOPED_TRACE(cat);
        DiveCharaAnimeObj* obj = dive(cat);
        ASSERT_TRUE(obj);
        frames(3);
        EXPECT_EQ(provider->Pool->Count(), 1) << "back in the pool";
        EXPECT_FALSE(obj->gameObject()->activeSelf());
        EXPECT_EQ(renderer(obj).sprite, nullptr) << "no chip picture left behind";
    }
    // Four failed dives needed just one object, which shows that each was returned before the next
    // was taken.
    EXPECT_EQ(provider->Parent->childCount(), 1u);
}

TEST(DiveProvider, ObjectsPlacedUnderTheParentAreTheFirstStock) {
    engine::Context ctx;
    auto* root = engine::GameObject::create("Scene");
    // The scene stays inactive while it is put together, so the placed object is already under
    // Parent when activation lets the provider collect its stock.
    root->setActive(false);
    DiveCharaAnimeObjProvider* provider = DiveCharaAnimeObjProvider::create(root);
    DiveCharaAnimeObj* placed = DiveCharaAnimeObj::makeTemplate().build(provider->Parent)->getComponent<DiveCharaAnimeObj>();
    root->setActive(true);
    EXPECT_FALSE(placed->gameObject()->activeSelf());
    EXPECT_EQ(provider->Pool->Count(), 1);
    EXPECT_EQ(DiveCharaAnimeObjProvider::GetObj(), placed);
}

TEST(DiveProvider, OnePerSceneAndNoneWithoutATemplateOrAfterTheScene) {
    engine::Context ctx;
    engine::LogCapture log;
    EXPECT_EQ(DiveCharaAnimeObjProvider::GetObj(), nullptr) << "no provider";

    auto* o = engine::GameObject::create("Provider");
    auto* divers = engine::GameObject::create("Divers", o);
    auto* empty = o->addComponent<DiveCharaAnimeObjProvider>(divers, engine::Prefab());
    EXPECT_TRUE(log.contains("no dive template", engine::LogLevel::Error));
    EXPECT_EQ(DiveCharaAnimeObjProvider::GetObj(), nullptr);

    // The provider without a template still holds the Instance, so this one counts as the
    // duplicate and is gone after the next frame.
    DiveCharaAnimeObjProvider::create();
    ctx.frame(0);
    EXPECT_EQ(DiveCharaAnimeObjProvider::Instance.get(), empty) << "a second provider removes itself";
    EXPECT_EQ(ctx.find("DiveCharaAnimeObjProvider"), nullptr);

    engine::destroy(o);
    ctx.frame(0);
    EXPECT_FALSE(DiveCharaAnimeObjProvider::Instance);
    EXPECT_EQ(DiveCharaAnimeObjProvider::GetObj(), nullptr);
}

TEST_F(Dive, ADiveStillOutWhenTheProviderGoesIsDestroyedAtItsEnd) {
    DiveCharaAnimeObj* obj = dive(6);
    // This reference reads as null once the object is destroyed, so it can be tested safely where
    // the raw pointer would dangle.
    engine::Ref<DiveCharaAnimeObj> out(obj);
    // The dive object lives elsewhere than the provider, so it outlives it.
    obj->gameObject()->setParent(nullptr);
    engine::destroy(provider->gameObject());
    frames(1);
    ASSERT_TRUE(out);
    // With no pool to go back to, the object is destroyed when its dive ends; the loop waits for
    // that, but at most 120 × 25 ms = 3 s.
    for (int i = 0; i < 120 && out; ++i) frames(1);
    EXPECT_FALSE(out);
}
