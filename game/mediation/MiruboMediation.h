#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/mediation/IBannerClient.h"
#include "game/mediation/ICantLoadAds.h"
#include "game/mediation/ICantLoadAdsDelegate.h"
#include "game/mediation/IInitializeClient.h"
#include "game/mediation/IInterstitialClient.h"
#include "game/mediation/INativeAdClient.h"
#include "game/mediation/IRewardBasedVideoAdClient.h"
#include "game/mediation/MediationSetting.h"

namespace engine {
class Context;
}

/// The one front the screens ask for advertisements. The clients are components of the
/// template "MiruboMediation/MiruboMediationClients", built once on the first lookup and
/// kept across scenes (as soon as the template is registered); each lookup answers the first client implementing the interface
/// asked for (null when the template or the client is missing) and is made once. The
/// facade itself is a component on the root object "MiruboMediation", one per game.
/// The static calls act on the facade of the current context.
class MiruboMediation : public engine::Component {
public:
    static constexpr const char* ROOT_DIR = "MiruboMediation/";
    static constexpr const char* CLIENTS_TEMPLATE = "MiruboMediation/MiruboMediationClients";
    static constexpr const char* OBJECT_NAME = "MiruboMediation";

    /// Hands the rewarded-video client to the fallback client (when both exist) and sets up
    /// the network's hand-over; once a run.
    static void Initialize();
    static bool IsEndInit();
    static Mirubo::Mediation::IBannerClient* Banner();
    static Mirubo::Mediation::IInterstitialClient* Interstitial();
    static Mirubo::Mediation::IRewardBasedVideoAdClient* RewardBasedVideo();
    static Mirubo::Mediation::INativeAdClient* NativeAds1();
    static Mirubo::Mediation::INativeAdClient* NativeAds2();
    static const Mirubo::Mediation::MediationSetting& Setting();
    /// The facade of the current context, made on first use.
    static MiruboMediation& Instance();

    /// The facade of `ctx`, made on first use.
    static MiruboMediation& instance(engine::Context& ctx);
    /// The facade of `ctx` if it exists.
    static MiruboMediation* find(engine::Context& ctx);

    void initialize();
    bool isEndInit() const { return isEndInit_; }
    Mirubo::Mediation::IBannerClient* banner();
    Mirubo::Mediation::IInterstitialClient* interstitial();
    Mirubo::Mediation::IRewardBasedVideoAdClient* rewardBasedVideo();
    Mirubo::Mediation::INativeAdClient* nativeAds1();
    Mirubo::Mediation::INativeAdClient* nativeAds2();
    const Mirubo::Mediation::MediationSetting& setting();
    /// The object holding the clients, built from the template on first use (null without one).
    engine::GameObject* clients();

    std::string typeName() const override { return "MiruboMediation"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    /// A lookup made once: the component found (checked, so a client that went reads as
    /// null) and its interface.
    template <typename I>
    struct Cached {
        bool looked = false;
        engine::Ref<engine::Component> owner;
        I* client = nullptr;
        I* get() const { return owner ? client : nullptr; }
    };
    template <typename I, typename Match>
    I* lookupWhere(Cached<I>& c, Match match);
    template <typename I>
    I* lookup(Cached<I>& c);

    bool isEndInit_ = false;
    bool isTheOne_ = false;
    bool clientsBuilt_ = false;
    engine::Ref<engine::GameObject> clients_;
    std::optional<Mirubo::Mediation::MediationSetting> setting_;
    Cached<Mirubo::Mediation::IBannerClient> banner_;
    Cached<Mirubo::Mediation::IInterstitialClient> interstitial_;
    Cached<Mirubo::Mediation::IRewardBasedVideoAdClient> video_;
    Cached<Mirubo::Mediation::INativeAdClient> native1_, native2_;
};
