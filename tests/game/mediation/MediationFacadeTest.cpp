/*
 * Checks the mediation facade and the registry of loading indicators with fake clients, without a
 * network. The facade tests register a template that builds an object full of fakes; the facade
 * then builds it, finds the clients by interface and initializes them, while the fakes count the
 * calls. The template has to be registered before the facade is first used on a context. The
 * registry is tested on its own with screens that come and go.
 */
#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/mediation/MiruboMediation.h"
#include "game/mediation/NeedLoadingAdsBase.h"

using namespace Mirubo::Mediation;

namespace {

// Carries its kind as data, so two of these on one object differ only in what AdsType returns.
struct FakeNative : engine::Component, INativeAdClient {
    explicit FakeNative(MiruboNativeAdsType t) : type(t) {}
    MiruboNativeAdsType type;
    bool IsLoaded() const override { return false; }
    MiruboNativeAdsType AdsType() const override { return type; }
    void LoadAd() override {}
    void LoadObj(engine::GameObject*) override {}
};

// Remembers which delegate it was given and how often, so a call with null can be told from no
// call at all.
struct FakeFallback : engine::Component, ICantLoadAds {
    ICantLoadAdsDelegate* ad = nullptr;
    int calls = 0;
    void SetAd(ICantLoadAdsDelegate* a) override {
        ad = a;
        ++calls;
    }
};

// The bodies are empty because only the object's identity matters: the test compares its address
// with the one the fallback received.
struct FakeDelegate : engine::Component, ICantLoadAdsDelegate {
    void RewordedForCantLoadAds() override {}
    void StartLoadingForCantLoadAds() override {}
    void EndLoadingForCantLoadAds() override {}
    void CancelCantLoadAds() override {}
};

struct FakeInit : engine::Component, IInitializeClient {
    int calls = 0;
    void Initialize() override { ++calls; }
};

// Shared by the template builder and the test, so each pass of the test has to reset it.
int builds = 0;

// withDelegate is captured by value because the builder runs later, after this function has
// returned.
void registerClients(engine::Context& ctx, bool withDelegate) {
    ctx.prefabs().add(MiruboMediation::CLIENTS_TEMPLATE, [withDelegate](engine::GameObject* parent) {
        ++builds;
        auto* o = engine::GameObject::create("MiruboMediationClients", parent);
        // TYPE_2 is added before TYPE_1, so a lookup that took the first native client it found
        // would return the wrong one.
        o->addComponent<FakeNative>(MiruboNativeAdsType::TYPE_2);
        o->addComponent<FakeNative>(MiruboNativeAdsType::TYPE_1);
        o->addComponent<FakeFallback>();
        if (withDelegate) o->addComponent<FakeDelegate>();
        o->addComponent<FakeInit>();
        return o;
    });
}

}  // namespace

// A context without the template is a valid setup: lookups give null and initialization still
// counts as finished, so a caller waiting for isEndInit does not hang.
TEST(MiruboMediation, WithoutTheClientsTemplateEveryLookupIsNullAndInitializeIsHarmless) {
    engine::Context ctx;
    MiruboMediation& m = MiruboMediation::instance(ctx);
    EXPECT_EQ(m.banner(), nullptr);
    EXPECT_EQ(m.interstitial(), nullptr);
    EXPECT_EQ(m.rewardBasedVideo(), nullptr);
    EXPECT_EQ(m.nativeAds1(), nullptr);
    EXPECT_EQ(m.nativeAds2(), nullptr);
    m.initialize();
    EXPECT_TRUE(m.isEndInit());
    EXPECT_EQ(&MiruboMediation::instance(ctx), &m) << "one facade a game";
}

TEST(MiruboMediation, ClientsAreBuiltOnceAndFoundByInterfaceAndNativeKind) {
    for (bool withDelegate : {true, false}) {
        SCOPED_TRACE(withDelegate ? "with a delegate" : "without a delegate");
        engine::Context ctx;
        registerClients(ctx, withDelegate);
        // Reset after the registration, so the count covers what the facade builds in this pass
        // alone.
        builds = 0;
        MiruboMediation& m = MiruboMediation::instance(ctx);
        ASSERT_NE(m.nativeAds1(), nullptr);
        EXPECT_EQ(m.nativeAds1()->AdsType(), MiruboNativeAdsType::TYPE_1);
        EXPECT_EQ(m.nativeAds2()->AdsType(), MiruboNativeAdsType::TYPE_2);
        EXPECT_EQ(m.banner(), nullptr) << "the template holds no banner";
        m.initialize();
        // The repeated call must neither build the clients again nor initialize them a second
        // time.
        m.initialize();
        EXPECT_EQ(builds, 1);
        auto* o = m.clients();
        EXPECT_EQ(o->getComponent<FakeInit>()->calls, 1) << "once a run";
        auto* fallback = o->getComponent<FakeFallback>();
        EXPECT_EQ(fallback->calls, withDelegate ? 1 : 0) << "the fallback is handed a delegate only when there is one";
        if (withDelegate) {
            EXPECT_EQ(fallback->ad, o->getComponent<FakeDelegate>());
        }
        // Loading an empty scene would take away objects that belong to the scene before it. The
        // two frames let the change run its course before the lookup.
        ctx.scenes().add("Empty", [](engine::Context&) {});
        ctx.scenes().load(0);
        ctx.frame(0);
        ctx.frame(0);
        EXPECT_NE(MiruboMediation::instance(ctx).nativeAds1(), nullptr) << "the clients outlive a scene change";
    }
}

// The second argument of addLoader says whether an advertisement is already loaded. With false the
// start action runs during registration; with true the actions are only stored for a later fetch.
TEST(NeedLoadingAdsBase, RegistrationsAreKeptOnceShownWhileNothingIsLoadedAndDroppedWithTheirScreen) {
    engine::Context ctx;
    auto* screen = engine::GameObject::create(ctx, "Screen");
    auto* other = engine::GameObject::create(ctx, "Other");
    int starts = 0, ends = 0, otherStarts = 0;
    auto mine = std::make_shared<LoadingExecutorActions>(screen, [&] { ++starts; }, [&] { ++ends; });
    // Has no end action, so the endLoading call below also covers a registration with nothing to
    // call at the end.
    auto theirs = std::make_shared<LoadingExecutorActions>(other, [&] { ++otherStarts; }, nullptr);
    NeedLoadingAdsBase loaders;
    loaders.addLoader(mine, false);
    loaders.addLoader(mine, false);
    EXPECT_EQ(loaders.loaders().size(), 1u) << "a second registration of the same actions is ignored";
    EXPECT_EQ(starts, 1) << "an indicator already showing is not shown again";
    loaders.addLoader(theirs, true);
    EXPECT_EQ(otherStarts, 0) << "nothing to wait for while an advertisement is loaded";
    loaders.endLoading();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(otherStarts, 0);
    ctx.destroyImmediate(other);
    // A new fetch is where the destroyed screen is noticed: mine goes from 1 start to 2, while the
    // other registration is removed without being called.
    loaders.startLoading();
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(otherStarts, 0) << "a gone screen is never called";
    EXPECT_EQ(loaders.loaders().size(), 1u) << "and its registration is dropped";
    loaders.removeLoader(mine);
    EXPECT_TRUE(loaders.loaders().empty());
}
