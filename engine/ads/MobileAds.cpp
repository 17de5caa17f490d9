/*
 * Connects the advertisement objects a game holds to the network its context provides. Each object
 * owns a slot shared with the network, and its calls pass that slot on, or do nothing when there
 * is no network.
 */
#include "engine/ads/MobileAds.h"

#include "engine/core/Context.h"

namespace engine::ads {

const char* nativePartName(NativePart part) {
    // Ordered by NativePart's values; the settings reader matches its failingRegistrations against
    // these same strings.
    static constexpr const char* names[] = {"icon", "image", "adChoices", "headline", "callToAction"};
    return names[static_cast<int>(part)];
}

std::shared_ptr<AdNetwork> AdNetwork::of(Context& ctx) {
    AdNetwork* n = ctx.service<AdNetwork>();
    return n ? n->shared_from_this() : nullptr;
}

MobileAd::MobileAd(Context& ctx, AdKind kind, std::string adUnitId)
    : slot_(std::make_shared<AdSlot>(kind, std::move(adUnitId))), network_(AdNetwork::of(ctx)) {}

MobileAd::~MobileAd() { Destroy(); }

void MobileAd::LoadAd(const AdRequest& request) {
    if (slot_->destroyed()) return;
    if (auto n = network()) n->load(slot_, request);
}

void MobileAd::Destroy() {
    if (slot_->destroyed()) return;
    // The slot is closed before the network is told, so a callback falling due in between is
    // already dropped.
    slot_->destroy();
    if (auto n = network()) n->destroy(slot_);
}

void BannerView::Show() {
    if (auto n = network()) n->setBannerVisible(slot_, true);
}

void BannerView::Hide() {
    if (auto n = network()) n->setBannerVisible(slot_, false);
}

void InterstitialAd::Show() {
    if (auto n = network()) n->show(slot_);
}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& adUnitId) {
    // Stored before the request goes out, so the network finds the new unit in the slot.
    slot_->adUnitId = adUnitId;
    MobileAd::LoadAd(request);
}

void RewardBasedVideoAd::Show() {
    if (auto n = network()) n->show(slot_);
}

bool UnifiedNativeAd::RegisterView(NativePart part, GameObject* view) const {
    auto n = network.lock();
    return n && view && n->registerNativeView(part, view);
}

}  // namespace engine::ads
