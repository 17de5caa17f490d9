#pragma once
#include "engine/core/Event.h"
#include "game/mediation/AdStartedEvent.h"

namespace Mirubo::Mediation {

/// The rewarded-video side of the fallback: it says when it could not fetch a video and
/// when one came after all, and lets the fallback reward the player in its place.
class ICantLoadAdsDelegate : public virtual AdStartedEvent {
public:
    virtual ~ICantLoadAdsDelegate() = default;
    engine::Event<> OnCantLoadAds;
    engine::Event<> OnCancelCantLoadAds;

    virtual void RewordedForCantLoadAds() = 0;
    virtual void StartLoadingForCantLoadAds() = 0;
    virtual void EndLoadingForCantLoadAds() = 0;
    virtual void CancelCantLoadAds() = 0;
};

}  // namespace Mirubo::Mediation
