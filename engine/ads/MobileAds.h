#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"

namespace engine::ads {

/// One advertisement object as the SDK hands it out: a slot on a network. The listener
/// is set before loading; a destroyed object never calls back.
class MobileAd {
public:
    MobileAd(Context& ctx, AdKind kind, std::string adUnitId);
    virtual ~MobileAd();
    MobileAd(const MobileAd&) = delete;
    MobileAd& operator=(const MobileAd&) = delete;

    void SetListener(AdListener listener) { slot_->setListener(std::move(listener)); }
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return slot_->loaded.load(); }
    void Destroy();
    const std::string& adUnitId() const { return slot_->adUnitId; }

protected:
    std::shared_ptr<AdNetwork> network() const { return network_.lock(); }
    std::shared_ptr<AdSlot> slot_;
    std::weak_ptr<AdNetwork> network_;
};

/// A strip at the foot of the screen, shown once it has loaded.
class BannerView : public MobileAd {
public:
    BannerView(Context& ctx, std::string adUnitId) : MobileAd(ctx, AdKind::Banner, std::move(adUnitId)) {}
    void Show();
    void Hide();
};

/// A full-screen advertisement with a close button.
class InterstitialAd : public MobileAd {
public:
    InterstitialAd(Context& ctx, std::string adUnitId) : MobileAd(ctx, AdKind::Interstitial, std::move(adUnitId)) {}
    void Show();
};

/// The rewarded video. Like the mobile SDKs it is one object shared by all its users;
/// each request names the advertisement unit.
class RewardBasedVideoAd : public MobileAd {
public:
    explicit RewardBasedVideoAd(Context& ctx) : MobileAd(ctx, AdKind::RewardedVideo, {}) {}
    void LoadAd(const AdRequest& request, const std::string& adUnitId);
    void Show();
};

/// Fetches unified native advertisements (sent to onNativeAdLoaded).
class AdLoader : public MobileAd {
public:
    AdLoader(Context& ctx, std::string adUnitId) : MobileAd(ctx, AdKind::Native, std::move(adUnitId)) {}
};

/// A native advertisement's contents: resource paths of its pictures and its texts.
class UnifiedNativeAd {
public:
    std::string icon;
    std::vector<std::string> images;
    std::string adChoicesLogo;
    std::string headline;
    std::string callToAction;

    /// Registers `view` as the advertisement's `part`; false when refused.
    bool RegisterView(NativePart part, GameObject* view) const;

    std::weak_ptr<AdNetwork> network;
};

}  // namespace engine::ads
