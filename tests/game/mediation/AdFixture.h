#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderResources.h"
#include "engine/resources/Resources.h"
#include "game/mediation/MediationTemplates.h"
#include "game/mediation/MiruboMediation.h"

namespace adtest {

constexpr float DT = 0.025f;

/// Quick, certain answers unless a test says otherwise.
inline engine::ads::AdNetworkSettings quickSettings() {
    engine::ads::AdNetworkSettings s;
    for (auto& k : s.kinds) k.minSeconds = k.maxSeconds = 0.5f;
    s.videoSeconds = 2;
    s.rewardType = "coin";
    s.rewardAmount = 3;
    return s;
}

/// A game's context with the real clients on the simulated network, its time counted in
/// fixed frames. The network is declared last, so it goes (and joins its thread) first.
struct AdWorld {
    engine::Context ctx;
    std::shared_ptr<engine::ads::SimulatedAdNetwork> network;
    std::vector<std::string> events;

    explicit AdWorld(engine::ads::AdNetworkSettings settings = quickSettings()) {
        ctx.makeCurrent();
        ctx.resources().addRoot(ASSETS_DIR);
        engine::registerRenderResources(ctx.resources());
        ctx.time().setFixedStep(DT);
        Mirubo::Mediation::registerTemplates(ctx.prefabs());
        network = engine::ads::SimulatedAdNetwork::create(ctx, std::move(settings), 7,
                                                          engine::ads::SimulatedAdNetwork::Clock::Frames);
        ads().initialize();
    }
    ~AdWorld() { network.reset(); }

    MiruboMediation& ads() { return MiruboMediation::instance(ctx); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ctx.frame(DT);
    }
    void seconds(float s) { frames(static_cast<int>(s / DT + 0.5f)); }
    engine::ads::AdOverlay* overlay() { return network->overlay(); }
    /// Counts each named event of `e` into `events`.
    template <typename E>
    void record(E& e, const std::string& name) {
        e.add([this, name](auto&&...) { events.push_back(name); });
    }
    int count(const std::string& name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }
};

}  // namespace adtest
