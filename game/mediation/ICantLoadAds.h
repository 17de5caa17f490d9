#pragma once

namespace Mirubo::Mediation {

class ICantLoadAdsDelegate;

/// Stands in when the rewarded video could not be fetched: it fetches another kind of
/// advertisement for the delegate.
class ICantLoadAds {
public:
    virtual ~ICantLoadAds() = default;
    virtual void SetAd(ICantLoadAdsDelegate* ad) = 0;
};

}  // namespace Mirubo::Mediation
