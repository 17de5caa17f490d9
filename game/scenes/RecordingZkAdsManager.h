#pragma once
#include <string>

#include "game/scenes/IZkAdsManager.h"
#include "game/scenes/StandInService.h"

/// The stand-in promotion service: shows nothing and counts what it was asked, so a
/// dump of the tree shows the requests. It lives on a root object kept across scenes
/// and provides itself while it exists.
class RecordingZkAdsManager : public StandInService<IZkAdsManager> {
public:
    void showInterstitial() override { ++interstitials_; }
    void setParents(engine::GameObject* frontCanvas) override;

    int interstitials() const { return interstitials_; }

    std::string typeName() const override { return "RecordingZkAdsManager"; }
    void dumpFields(nlohmann::json& out) const override;

private:
    int interstitials_ = 0;
    int parentsSet_ = 0;
    std::string parent_;
};
