#pragma once
#include <memory>

#include "engine/ads/AdSlot.h"

namespace engine {
class Context;
class GameObject;
}  // namespace engine

namespace engine::ads {

/// The part of a native advertisement a view shows.
enum class NativePart { Icon = 0, Image = 1, AdChoices = 2, Headline = 3, CallToAction = 4 };
const char* nativePartName(NativePart part);

/// The advertising network behind the SDK objects. Requests, shows and registrations are
/// made on the main thread; the answers come through the slots' listeners on the
/// network's own thread.
class AdNetwork : public std::enable_shared_from_this<AdNetwork> {
public:
    virtual ~AdNetwork() = default;

    virtual void load(const std::shared_ptr<AdSlot>& slot, const AdRequest& request) = 0;
    /// Shows a loaded interstitial or video full screen; one not loaded shows nothing.
    virtual void show(const std::shared_ptr<AdSlot>& slot) = 0;
    virtual void setBannerVisible(const std::shared_ptr<AdSlot>& slot, bool visible) = 0;
    /// Forgets the slot: its view goes and nothing more is delivered to it.
    virtual void destroy(const std::shared_ptr<AdSlot>& slot) = 0;
    /// Makes `view` the advertisement's `part` (taps on it are the advertisement's clicks);
    /// false when the network refuses it.
    virtual bool registerNativeView(NativePart part, GameObject* view) = 0;
    /// Joins the network's thread; callbacks still queued are dropped.
    virtual void shutdown() = 0;

    /// The network `ctx` was given, or null.
    static std::shared_ptr<AdNetwork> of(Context& ctx);
};

}  // namespace engine::ads
