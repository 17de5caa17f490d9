/*
 * Finds the advertisement clients for the screens and hands them out by interface. A static call
 * goes to the facade of the current context, which is looked up as a service or created. A getter
 * then passes through lookupWhere, which has clients() build the template's object, searches its
 * components and keeps the answer in a Cached slot. initialize uses the same lookups to wire the
 * fallback to the rewarded video.
 */
#include "game/mediation/MiruboMediation.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"

using namespace Mirubo::Mediation;

// --- the static front ----------------------------------------------------------------

namespace {
MiruboMediation& current() { return MiruboMediation::instance(engine::Context::current()); }
}  // namespace

void MiruboMediation::Initialize() { current().initialize(); }
bool MiruboMediation::IsEndInit() { return current().isEndInit(); }
IBannerClient* MiruboMediation::Banner() { return current().banner(); }
IInterstitialClient* MiruboMediation::Interstitial() { return current().interstitial(); }
IRewardBasedVideoAdClient* MiruboMediation::RewardBasedVideo() { return current().rewardBasedVideo(); }
INativeAdClient* MiruboMediation::NativeAds1() { return current().nativeAds1(); }
INativeAdClient* MiruboMediation::NativeAds2() { return current().nativeAds2(); }
const MediationSetting& MiruboMediation::Setting() { return current().setting(); }
MiruboMediation& MiruboMediation::Instance() { return current(); }

MiruboMediation* MiruboMediation::find(engine::Context& ctx) { return ctx.service<MiruboMediation>(); }

MiruboMediation& MiruboMediation::instance(engine::Context& ctx) {
    if (MiruboMediation* m = find(ctx)) return *m;
    auto* o = engine::GameObject::create(ctx, OBJECT_NAME);
    o->dontDestroyOnLoad();
    return *o->addComponent<MiruboMediation>();
}

// --- the facade ------------------------------------------------------------------------

void MiruboMediation::awake() {
    if (MiruboMediation* other = find(context()); other && other != this) {
        // Returning before isTheOne_ is set keeps this duplicate's onDestroy from withdrawing the
        // first facade from the context.
        gameObject()->destroy();  // the game has its facade already
        return;
    }
    isTheOne_ = true;
    context().provide<MiruboMediation>(this);
}

void MiruboMediation::onDestroy() {
    if (isTheOne_ && find(context()) == this) context().provide<MiruboMediation>(nullptr);
}

void MiruboMediation::initialize() {
    if (isEndInit_) return;
    // Set before the lookups and not taken back, so the wiring below is tried once; the clients'
    // template has to be registered by then.
    isEndInit_ = true;
    // The fallback needs the rewarded video to stand in for; without one it stays idle.
    Cached<ICantLoadAds> cant;
    Cached<ICantLoadAdsDelegate> delegate;
    if (ICantLoadAds* c = lookup(cant))
        if (ICantLoadAdsDelegate* d = lookup(delegate)) c->SetAd(d);
    Cached<IInitializeClient> init;
    if (IInitializeClient* i = lookup(init)) i->Initialize();
}

engine::GameObject* MiruboMediation::clients() {
    // Built once, as soon as the template is there.
    if (!clientsBuilt_ && context().prefabs().has(CLIENTS_TEMPLATE)) {
        // Stays set even if the object is later destroyed: clients_ then reads as null and nothing
        // is built again.
        clientsBuilt_ = true;
        engine::GameObject* o = context().prefabs().get(CLIENTS_TEMPLATE).build(nullptr);
        o->dontDestroyOnLoad();
        clients_ = o;
    }
    return clients_.get();
}

template <typename I, typename Match>
I* MiruboMediation::lookupWhere(Cached<I>& c, Match match) {
    if (c.looked) return c.get();
    engine::GameObject* o = clients();
    // Leaves looked unset, so a null given before the template is registered is not kept and the
    // next call searches again.
    if (!o) return nullptr;
    c.looked = true;
    for (engine::Component* comp : o->getComponents<engine::Component>())
        if (I* i = dynamic_cast<I*>(comp); i && match(*i)) {
            // An interface pointer cannot tell whether its object still exists, so the component
            // is kept beside it for get() to check.
            c.owner = comp;
            c.client = i;
            break;
        }
    return c.get();
}

template <typename I>
I* MiruboMediation::lookup(Cached<I>& c) {
    return lookupWhere(c, [](const I&) { return true; });
}

IBannerClient* MiruboMediation::banner() { return lookup(banner_); }
IInterstitialClient* MiruboMediation::interstitial() { return lookup(interstitial_); }
IRewardBasedVideoAdClient* MiruboMediation::rewardBasedVideo() { return lookup(video_); }
INativeAdClient* MiruboMediation::nativeAds1() {
    // Both native clients share one interface, so AdsType has to tell them apart.
    return lookupWhere(native1_, [](const INativeAdClient& n) { return n.AdsType() == MiruboNativeAdsType::TYPE_1; });
}
INativeAdClient* MiruboMediation::nativeAds2() {
    return lookupWhere(native2_, [](const INativeAdClient& n) { return n.AdsType() == MiruboNativeAdsType::TYPE_2; });
}

const MediationSetting& MiruboMediation::setting() {
    // load answers with a default record on failure, so that too is kept and the resource is read
    // once.
    if (!setting_) setting_ = MediationSetting::load(context().resources());
    return *setting_;
}

void MiruboMediation::dumpFields(nlohmann::json& out) const {
    out["IsEndInit"] = isEndInit_;
    out["hasClients"] = static_cast<bool>(clients_);
}
