#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine::ads {

class UnifiedNativeAd;

enum class AdKind { Banner = 0, Interstitial = 1, RewardedVideo = 2, Native = 3 };

/// What every request names; the simulated network reads nothing from it but keeps the shape.
struct AdRequest {
    std::vector<std::string> testDevices;
};

/// The callbacks of one advertisement object. The network calls them on its own thread,
/// so they must only hand work over (or touch atomics).
struct AdListener {
    std::function<void()> onAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void()> onAdStarted;
    std::function<void(const std::string& type, double amount)> onAdRewarded;
    std::function<void()> onAdClosed;
    std::function<void(std::shared_ptr<UnifiedNativeAd>)> onNativeAdLoaded;
};

/// The state one advertisement object shares with the network. Its listener is called
/// only under its lock and never after `destroy`, so a callback that falls due after the
/// owner let go of the object is dropped.
class AdSlot {
public:
    AdSlot(AdKind kind, std::string adUnitId) : kind(kind), adUnitId(std::move(adUnitId)) {}

    const AdKind kind;
    /// Read and written on the main thread only.
    std::string adUnitId;

    void setListener(AdListener l) {
        std::lock_guard lk(m_);
        listener_ = std::move(l);
    }
    /// Runs `f` with the listener unless the slot was destroyed; false when dropped.
    template <typename F>
    bool deliver(F&& f) {
        std::lock_guard lk(m_);
        if (destroyed_) return false;
        f(listener_);
        return true;
    }
    void destroy() {
        std::lock_guard lk(m_);
        destroyed_ = true;
        listener_ = {};
    }
    bool destroyed() const {
        std::lock_guard lk(m_);
        return destroyed_;
    }

    /// Filled and not shown yet.
    std::atomic<bool> loaded{false};

private:
    mutable std::mutex m_;
    bool destroyed_ = false;
    AdListener listener_;
};

}  // namespace engine::ads
