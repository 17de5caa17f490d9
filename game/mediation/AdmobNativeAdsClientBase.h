#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/ads/MobileAds.h"
#include "engine/core/Ref.h"
#include "game/mediation/AdmobClient.h"
#include "game/mediation/AdsContentsData.h"
#include "game/mediation/INativeAdClient.h"

namespace Mirubo::Mediation {

class MiruboNativeAdsObj;
struct MediationSetting;

/// A native advertisement drawn with the game's sprites and texts under a screen's
/// object. A failed fetch, or a view the network refuses, waits WAITING_FOR_RELOAD_TIME
/// and fetches again. The previous contents are released when new ones come.
class AdmobNativeAdsClientBase : public AdmobClient, public INativeAdClient {
public:
    static constexpr float WAITING_FOR_RELOAD_TIME = 8;

    bool IsLoaded() const override { return IsEndInit && contents_.has_value(); }
    void LoadAd() override;
    void LoadObj(engine::GameObject* Parent) override;

    bool IsEndInit = false;
    bool reloadWaiting() const { return waiting_; }
    MiruboNativeAdsObj* view() const { return view_.get(); }
    const std::optional<AdsContentsData>& contents() const { return contents_; }
    int requests() const { return requests_; }

    void dumpFields(nlohmann::json& out) const override;

protected:
    virtual const std::string& adUnitId(const MediationSetting& s) const = 0;
    void update() override;
    void onDestroy() override;

private:
    void request();
    void buildContents(const engine::ads::UnifiedNativeAd& ad);
    void updateView();
    void startReloadWait();
    void releaseContents();

    std::unique_ptr<engine::ads::AdLoader> loader_;
    // Kept by the network's thread.
    std::mutex adMutex_;
    std::shared_ptr<engine::ads::UnifiedNativeAd> arrived_;
    std::atomic<bool> adLoaded_{false};

    std::shared_ptr<engine::ads::UnifiedNativeAd> nativeAd_;
    std::optional<AdsContentsData> contents_;
    engine::Ref<engine::GameObject> parent_;
    engine::Ref<MiruboNativeAdsObj> view_;
    bool waiting_ = false;
    float waitLeft_ = 0;
    int requests_ = 0;
};

/// The score screen's native advertisement.
class AdmobNativeAdsClient : public AdmobNativeAdsClientBase {
public:
    MiruboNativeAdsType AdsType() const override { return MiruboNativeAdsType::TYPE_1; }
    std::string typeName() const override { return "AdmobNativeAdsClient"; }

protected:
    const std::string& adUnitId(const MediationSetting& s) const override;
};

/// The in-game menu's native advertisement.
class AdmobNativeAdsClient2 : public AdmobNativeAdsClientBase {
public:
    MiruboNativeAdsType AdsType() const override { return MiruboNativeAdsType::TYPE_2; }
    std::string typeName() const override { return "AdmobNativeAdsClient2"; }

protected:
    const std::string& adUnitId(const MediationSetting& s) const override;
};

}  // namespace Mirubo::Mediation
