#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/ads/AdSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/mediation/AdmobEventExecuter.h"

namespace Mirubo::Mediation {

struct MediationSetting;

/// What every network client shares: the hand-over of the network's callbacks to the
/// frame loop, bound to the client so a client that went runs nothing.
class AdmobClient : public engine::Component {
protected:
    /// A function for the network's thread that queues `action` for the main thread.
    template <typename... Args, typename F>
    std::function<void(Args...)> handOver(F action) {
        auto queue = AdmobEventExecuter::on(gameObject()).queue();
        engine::Ref<engine::Component> self(this);
        return [queue, self, action](Args... args) {
            queue->push([self, action, args...] {
                if (self) action(args...);
            });
        };
    }
    /// The identifiers record of the game's facade.
    const MediationSetting& setting();
    /// The request every client sends.
    static engine::ads::AdRequest request();
};

}  // namespace Mirubo::Mediation
