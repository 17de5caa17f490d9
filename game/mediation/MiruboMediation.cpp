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
    if (!clientsBuilt_) {
        clientsBuilt_ = true;
        if (context().prefabs().has(CLIENTS_TEMPLATE)) {
            engine::GameObject* o = context().prefabs().get(CLIENTS_TEMPLATE).build(nullptr);
            o->dontDestroyOnLoad();
            clients_ = o;
        }
    }
    return clients_.get();
}

template <typename I>
I* MiruboMediation::lookup(Cached<I>& c) {
    if (!c.looked) {
        c.looked = true;
        if (engine::GameObject* o = clients())
            for (engine::Component* comp : o->getComponents<engine::Component>())
                if (I* i = dynamic_cast<I*>(comp)) {
                    c.owner = comp;
                    c.client = i;
                    break;
                }
    }
    return c.get();
}

INativeAdClient* MiruboMediation::native(Cached<INativeAdClient>& c, MiruboNativeAdsType type) {
    if (!c.looked) {
        c.looked = true;
        if (engine::GameObject* o = clients())
            for (engine::Component* comp : o->getComponents<engine::Component>())
                if (auto* i = dynamic_cast<INativeAdClient*>(comp); i && i->AdsType() == type) {
                    c.owner = comp;
                    c.client = i;
                    break;
                }
    }
    return c.get();
}

const MediationSetting& MiruboMediation::setting() {
    if (!setting_) setting_ = MediationSetting::load(context().resources());
    return *setting_;
}

void MiruboMediation::dumpFields(nlohmann::json& out) const {
    out["IsEndInit"] = isEndInit_;
    out["hasClients"] = static_cast<bool>(clients_);
}
