/*
 * Tells the registered loading indicators when waiting for an advertisement starts and ends. Each
 * entry's IsNowLoading remembers whether its indicator is showing, so repeated calls of
 * startLoading or endLoading run a callback once per change.
 */
#include "game/mediation/NeedLoadingAdsBase.h"

#include <algorithm>

namespace Mirubo::Mediation {

void NeedLoadingAdsBase::addLoader(const LoadingActions& actions, bool isLoaded) {
    // dropGone dereferences each entry unchecked, so a null must not get into the list.
    if (!actions) return;
    const bool listed =
        std::any_of(loaders_.begin(), loaders_.end(), [&](const LoadingActionsObj& o) { return o.Actions == actions; });
    if (!listed) loaders_.push_back({actions, false});
    if (!isLoaded) startLoading();
}

void NeedLoadingAdsBase::removeLoader(const LoadingActions& actions) {
    auto it = std::find_if(loaders_.begin(), loaders_.end(), [&](const LoadingActionsObj& o) { return o.Actions == actions; });
    // EndLoading is not run here; an indicator still showing stays as it is.
    if (it != loaders_.end()) loaders_.erase(it);
}

void NeedLoadingAdsBase::dropGone() {
    std::erase_if(loaders_, [](const LoadingActionsObj& o) { return !o.Actions->alive(); });
}

void NeedLoadingAdsBase::startLoading() {
    dropGone();
    // A callback may register or remove loaders: walk a copy of the identities.
    auto snapshot = loaders_;
    for (auto& o : snapshot) {
        auto it = std::find_if(loaders_.begin(), loaders_.end(), [&](auto& l) { return l.Actions == o.Actions; });
        if (it == loaders_.end() || it->IsNowLoading) continue;
        // Set before the callback, which may call back in here or change loaders_ and so
        // invalidate `it`.
        it->IsNowLoading = true;
        if (o.Actions->StartLoading) o.Actions->StartLoading();
    }
}

void NeedLoadingAdsBase::endLoading() {
    dropGone();
    auto snapshot = loaders_;
    for (auto& o : snapshot) {
        auto it = std::find_if(loaders_.begin(), loaders_.end(), [&](auto& l) { return l.Actions == o.Actions; });
        if (it == loaders_.end() || !it->IsNowLoading) continue;
        it->IsNowLoading = false;
        if (o.Actions->EndLoading) o.Actions->EndLoading();
    }
}

}  // namespace Mirubo::Mediation
