#pragma once
#include <vector>

#include "game/mediation/LoadingExecutorActions.h"

namespace Mirubo::Mediation {

/// One registered loading indicator and whether it is showing now.
struct LoadingActionsObj {
    LoadingActions Actions;
    bool IsNowLoading = false;
};

/// The loading indicators of the screens that wait for an advertisement of one kind
/// (base of the interstitial and rewarded-video clients).
class NeedLoadingAdsBase {
public:
    /// Registers `actions` once and, when nothing is loaded, shows its indicator.
    void addLoader(const LoadingActions& actions, bool isLoaded);
    void removeLoader(const LoadingActions& actions);
    /// Shows every registered indicator not showing yet; drops those whose screen is gone.
    void startLoading();
    /// Hides every showing indicator; drops those whose screen is gone.
    void endLoading();

    const std::vector<LoadingActionsObj>& loaders() const { return loaders_; }

private:
    void dropGone();
    std::vector<LoadingActionsObj> loaders_;
};

}  // namespace Mirubo::Mediation
