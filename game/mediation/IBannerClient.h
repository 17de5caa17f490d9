#pragma once
#include <string>

#include "engine/core/Event.h"

namespace Mirubo::Mediation {

/// The banner strip at the edge of the screen.
class IBannerClient {
public:
    virtual ~IBannerClient() = default;
    engine::Event<> OnAdLoaded;
    engine::Event<std::string> OnAdFailedToLoad;
    engine::Event<> OnAdOpening;
    engine::Event<> OnAdClosed;

    virtual void LoadAd() = 0;
    virtual void ShowBannerView() = 0;
    virtual void HideBannerView() = 0;
    virtual void DestroyBannerView() = 0;
};

}  // namespace Mirubo::Mediation
