#pragma once
#include <string>

#include "engine/core/Event.h"
#include "game/mediation/BoundCallBack.h"
#include "game/mediation/LoadingExecutorActions.h"

namespace Mirubo::Mediation {

/// Full-screen advertisements shown between screens.
class IInterstitialClient {
public:
    using CallBack = BoundCallBack<>;
    virtual ~IInterstitialClient() = default;
    engine::Event<> OnAdLoaded;
    engine::Event<std::string> OnAdFailedToLoad;
    engine::Event<> OnAdOpening;
    engine::Event<> OnAdClosed;

    virtual void AddLoader(const LoadingActions& actions) = 0;
    virtual void RemoveLoader(const LoadingActions& actions) = 0;
    virtual void LoadAd() = 0;
    virtual bool IsLoaded() const = 0;
    /// Shows the advertisement if one is loaded; in every case `callBack` is the one run at
    /// the next close (unless its owner has gone by then).
    virtual void ShowInterstitial(CallBack callBack) = 0;
};

}  // namespace Mirubo::Mediation
