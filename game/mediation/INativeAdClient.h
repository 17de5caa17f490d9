#pragma once
#include <string>

#include "engine/core/Event.h"
#include "game/mediation/MiruboNativeAdsType.h"

namespace engine {
class GameObject;
}

namespace Mirubo::Mediation {

/// A native advertisement drawn with the game's own sprites and texts.
class INativeAdClient {
public:
    virtual ~INativeAdClient() = default;
    engine::Event<> OnNativeAdLoaded;
    engine::Event<std::string> OnAdFailedToLoad;

    virtual bool IsLoaded() const = 0;
    virtual MiruboNativeAdsType AdsType() const = 0;
    virtual void LoadAd() = 0;
    /// Shows the advertisement under `Parent` (a screen object); the client keeps a checked
    /// reference, so a parent that goes simply means no view until the next call.
    virtual void LoadObj(engine::GameObject* Parent) = 0;
};

}  // namespace Mirubo::Mediation
