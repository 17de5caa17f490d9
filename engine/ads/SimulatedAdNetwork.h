#pragma once
#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdNetworkSettings.h"
#include "engine/core/Context.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace engine::ads {

class AdOverlay;

/// The desktop's advertising network: it fills requests from local sample creatives
/// after the delays its settings give, shows interstitials and videos as full-screen
/// overlays and the banner as a strip at the top of the screen. Every answer is delivered on its own
/// thread. With `Clock::Frames` time is the frames' (unscaled) time and each frame waits
/// until the thread has delivered what fell due in it, so headless runs repeat exactly;
/// with `Clock::Wall` the thread delivers in real time.
class SimulatedAdNetwork : public AdNetwork, public FrameSystem {
public:
    enum class Clock { Frames, Wall };
    /// Above every screen and dialog; the banner stays below the dialogs.
    static constexpr int OVERLAY_ORDER = 1000;
    static constexpr int BANNER_ORDER = 150;

    /// Makes the network and gives it to `ctx` (its service and a frame system).
    static std::shared_ptr<SimulatedAdNetwork> create(Context& ctx, AdNetworkSettings settings, std::uint32_t seed,
                                                      Clock clock);
    SimulatedAdNetwork(Context& ctx, AdNetworkSettings settings, std::uint32_t seed, Clock clock);
    ~SimulatedAdNetwork() override;

    void load(const std::shared_ptr<AdSlot>& slot, const AdRequest& request) override;
    void show(const std::shared_ptr<AdSlot>& slot) override;
    void setBannerVisible(const std::shared_ptr<AdSlot>& slot, bool visible) override;
    void destroy(const std::shared_ptr<AdSlot>& slot) override;
    bool registerNativeView(NativePart part, GameObject* view) override;
    void shutdown() override;

    void tick(float deltaTime, float unscaledDeltaTime) override;

    const AdNetworkSettings& settings() const { return settings_; }
    AdNetworkSettings& settings() { return settings_; }
    /// The overlay showing now, or null.
    AdOverlay* overlay() const { return overlay_.get(); }
    /// Callbacks delivered so far (for tests and dumps).
    std::uint64_t delivered() const;
    /// Callbacks waiting for their time.
    std::size_t queued() const;
    /// Requests made so far for advertisements of `kind`.
    int requests(AdKind kind) const { return requests_[static_cast<std::size_t>(kind)]; }

    /// The overlay's end: a video watched to its end rewards first; both close.
    void overlayClosed(const std::shared_ptr<AdSlot>& slot, bool watchedToEnd);
    /// An advertisement was tapped: logged, nothing opens.
    void clicked(const std::string& what);

private:
    struct Job {
        double due;
        std::uint64_t seq;
        std::weak_ptr<AdSlot> slot;
        std::function<void(AdListener&)> call;
        bool operator>(const Job& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };

    void schedule(double delay, const std::shared_ptr<AdSlot>& slot, std::function<void(AdListener&)> call);
    double nowLocked() const;
    bool settledLocked() const;
    void run();
    void buildBanner(const std::shared_ptr<AdSlot>& slot);
    void bannerLoaded(const std::weak_ptr<AdSlot>& slot);

    Context& ctx_;
    AdNetworkSettings settings_;
    Random random_;
    const Clock clock_;

    mutable std::mutex m_;
    std::condition_variable wake_;
    std::condition_variable settled_;
    std::priority_queue<Job, std::vector<Job>, std::greater<>> jobs_;
    std::uint64_t seq_ = 0;
    std::uint64_t delivered_ = 0;
    double frameTime_ = 0;
    bool delivering_ = false;
    bool stop_ = false;
    std::chrono::steady_clock::time_point start_;
    std::thread thread_;

    // Main thread only.
    struct BannerState {
        Ref<GameObject> view;
        bool loaded = false;
        bool hidden = false;
    };
    std::map<const AdSlot*, BannerState> banners_;
    Ref<AdOverlay> overlay_;
    std::array<int, 4> requests_{};
    bool registered_ = false;
};

}  // namespace engine::ads
