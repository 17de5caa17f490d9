#pragma once
#include "engine/core/Component.h"
#include "game/mediation/NativeAds2.h"

namespace Mirubo::Mediation {

/// The stand-in native-advertisement client: counts the requests and never fills one.
class UnfilledNativeAds : public engine::Component, public NativeAds2 {
public:
    void LoadAd() override { ++requests_; }
    bool IsLoaded() const override { return false; }
    void LoadObj(engine::GameObject*) override {}

    std::string typeName() const override { return "UnfilledNativeAds"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    int requests_ = 0;
};

}  // namespace Mirubo::Mediation
