/*
 * Turns advertisement requests into timed listener callbacks. The main thread decides each answer
 * in load, show and overlayClosed and queues it through schedule; the worker thread in run sleeps
 * until the earliest job is due and delivers it. The mutex m_ guards the queue, the frame time and
 * the delivery flags, while the banners, the overlay and the random numbers belong to the main
 * thread and have no lock. Work on the object tree that follows from a delivery is therefore
 * posted back to the context. With frame time, tick moves the clock and then blocks until the
 * worker has caught up.
 */
#include "engine/ads/SimulatedAdNetwork.h"

#include "engine/ads/AdOverlay.h"
#include "engine/ads/MobileAds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

namespace engine::ads {

namespace {
/// The standard banner, 320 x 50, across the layout's width, at the top of the game area:
/// the screens leave that band free for it.
constexpr float LAYOUT_WIDTH = 375;
// Scaling height and width by the same 375 / 320 keeps the banner's shape: about 58.6 units high.
constexpr float BANNER_HEIGHT = 50.0f * LAYOUT_WIDTH / 320.0f;
// Indexed by the AdKind value in show, so the order has to follow the enum.
const char* const KIND_NAMES[] = {"banner", "interstitial", "rewarded video", "native"};
}  // namespace

// The context gets raw pointers, so registered_ tells the destructor to withdraw them. The network
// has to be held by a shared_ptr, as it is here, because show calls shared_from_this, which throws
// otherwise.
std::shared_ptr<SimulatedAdNetwork> SimulatedAdNetwork::create(Context& ctx, AdNetworkSettings settings,
                                                               std::uint32_t seed, Clock clock) {
    auto n = std::make_shared<SimulatedAdNetwork>(ctx, std::move(settings), seed, clock);
    ctx.provide<AdNetwork>(n.get());
    ctx.addSystem(n.get());
    n->registered_ = true;
    return n;
}

SimulatedAdNetwork::SimulatedAdNetwork(Context& ctx, AdNetworkSettings settings, std::uint32_t seed, Clock clock)
    : ctx_(ctx), settings_(std::move(settings)), random_(seed), clock_(clock), start_(std::chrono::steady_clock::now()) {
    // Started in the body, once all members are initialised, because run uses the mutex and the
    // queue at once.
    thread_ = std::thread([this] { run(); });
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    shutdown();
    if (registered_) {
        // Another network may have taken over the service since; that one stays in place.
        if (ctx_.service<AdNetwork>() == this) ctx_.provide<AdNetwork>(nullptr);
        ctx_.removeSystem(this);
    }
}

void SimulatedAdNetwork::shutdown() {
    {
        std::lock_guard lk(m_);
        // A second call, such as the destructor's after an explicit shutdown, finds the thread
        // already joined and returns.
        if (stop_ && !thread_.joinable()) return;
        stop_ = true;
        // Waiting jobs are dropped undelivered; a callback already running finishes before join
        // returns.
        jobs_ = {};
    }
    wake_.notify_all();
    settled_.notify_all();
    if (thread_.joinable()) thread_.join();
}

// --- the network's thread ------------------------------------------------------------

double SimulatedAdNetwork::nowLocked() const {
    // Frame time stands still between ticks, so delays count from the current frame. The caller
    // holds m_.
    if (clock_ == Clock::Frames) return frameTime_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

bool SimulatedAdNetwork::settledLocked() const {
    // At frame time 1.0 a job due at 1.0 is still waited for, one due at 1.1 is not. Stopping
    // counts as settled, so tick cannot wait for a thread that has ended.
    return stop_ || (!delivering_ && (jobs_.empty() || jobs_.top().due > frameTime_));
}

void SimulatedAdNetwork::run() {
    std::unique_lock lk(m_);
    while (!stop_) {
        if (jobs_.empty()) {
            wake_.wait(lk);
            continue;
        }
        const double now = nowLocked();
        const double due = jobs_.top().due;
        if (due > now) {
            // Only tick can make a frame-time job due, so no timeout is needed. In real time the
            // wait ends when the job is due, or sooner if a new job arrives; either way the loop
            // looks at the queue afresh.
            if (clock_ == Clock::Frames) wake_.wait(lk);
            else wake_.wait_for(lk, std::chrono::duration<double>(due - now));
            continue;
        }
        Job job = jobs_.top();
        jobs_.pop();
        // The job has left the queue but is not finished; without this flag tick could see an
        // empty queue and return during the callback.
        delivering_ = true;
        // Released because a listener may request or show another advertisement, which locks m_
        // again in schedule.
        lk.unlock();
        // A job whose slot has gone is skipped but still counts as delivered.
        if (auto slot = job.slot.lock()) slot->deliver(job.call);
        lk.lock();
        delivering_ = false;
        ++delivered_;
        settled_.notify_all();
    }
}

void SimulatedAdNetwork::schedule(double delay, const std::shared_ptr<AdSlot>& slot,
                                  std::function<void(AdListener&)> call) {
    {
        std::lock_guard lk(m_);
        if (stop_) return;
        // The rising seq keeps jobs with equal due times in the order they were scheduled. A delay
        // of 0 is due at once, even before the next tick.
        jobs_.push({nowLocked() + delay, ++seq_, slot, std::move(call)});
    }
    wake_.notify_all();
}

void SimulatedAdNetwork::tick(float, float unscaledDeltaTime) {
    if (clock_ != Clock::Frames) return;
    std::unique_lock lk(m_);
    frameTime_ += unscaledDeltaTime;
    wake_.notify_all();
    // The wait releases m_ so the worker can deliver. It also covers jobs that callbacks add for
    // this same frame. The main thread is blocked meanwhile, so a listener must not wait for it.
    settled_.wait(lk, [this] { return settledLocked(); });
}

std::uint64_t SimulatedAdNetwork::delivered() const {
    std::lock_guard lk(m_);
    return delivered_;
}

std::size_t SimulatedAdNetwork::queued() const {
    std::lock_guard lk(m_);
    // A call being delivered has already left the queue and is not counted.
    return jobs_.size();
}

// --- requests (main thread) ------------------------------------------------------------

void SimulatedAdNetwork::load(const std::shared_ptr<AdSlot>& slot, const AdRequest&) {
    const AdKindSettings& k = settings_[slot->kind];
    ++requests_[static_cast<std::size_t>(slot->kind)];
    // Built before any answer, so that hiding the banner while it loads has an entry to record the
    // wish in.
    if (slot->kind == AdKind::Banner) buildBanner(slot);
    if (k.neverAnswers) return;
    // Drawn here, on the main thread, in request order: a seeded run draws the same.
    const double delay = random_.range(k.minSeconds, k.maxSeconds);
    // An empty unit id fails without taking a second random number. With a fillRate of 0.25, a
    // draw of 0.2 is filled and one of 0.25 is not.
    const bool filled = !slot->adUnitId.empty() && random_.value() < k.fillRate;
    if (!filled) {
        const std::string message = slot->adUnitId.empty() ? std::string("No advertisement unit") : k.failureMessage;
        // The message is copied into the job, since the settings can change before the worker runs
        // it.
        schedule(delay, slot, [message](AdListener& l) {
            if (l.onAdFailedToLoad) l.onAdFailedToLoad(message);
        });
        return;
    }
    if (slot->kind == AdKind::Native) {
        auto ad = std::make_shared<UnifiedNativeAd>();
        const SampleCreatives& c = settings_.creatives;
        ad->icon = c.nativeIcon;
        ad->images = c.nativeImages;
        ad->adChoicesLogo = c.adChoices;
        ad->headline = c.headline;
        ad->callToAction = c.callToAction;
        // Weak, so an advertisement the game keeps does not keep the network alive.
        ad->network = weak_from_this();
        schedule(delay, slot, [ad](AdListener& l) {
            if (l.onNativeAdLoaded) l.onNativeAdLoaded(ad);
        });
        return;
    }
    std::weak_ptr<AdSlot> weak = slot;
    const bool banner = slot->kind == AdKind::Banner;
    std::weak_ptr<AdNetwork> self = weak_from_this();
    Context* ctx = &ctx_;
    schedule(delay, slot, [weak, banner, self, ctx](AdListener& l) {
        // Set before onAdLoaded runs, so a listener that asks IsLoaded gets true. The job holds
        // the slot weakly and does not prolong its life.
        if (auto s = weak.lock()) s->loaded = true;
        if (banner)
            // The strip is an object of the tree: it appears on the main thread.
            ctx->post([weak, self] {
                if (auto n = std::static_pointer_cast<SimulatedAdNetwork>(self.lock())) n->bannerLoaded(weak);
            });
        if (l.onAdLoaded) l.onAdLoaded();
    });
}

void SimulatedAdNetwork::show(const std::shared_ptr<AdSlot>& slot) {
    if (slot->kind != AdKind::Interstitial && slot->kind != AdKind::RewardedVideo) return;
    if (!slot->loaded || overlay_) {
        Log::warning(std::string("the ") + KIND_NAMES[static_cast<int>(slot->kind)] +
                     (overlay_ ? " was not shown: another advertisement is showing" : " was not shown: none is loaded"));
        return;
    }
    slot->loaded = false;  // each advertisement shows once
    const bool video = slot->kind == AdKind::RewardedVideo;
    // Interstitials get 0 video seconds. While overlay_ is set, further show calls are refused.
    overlay_ = AdOverlay::build(ctx_, slot, video ? settings_.creatives.video : settings_.creatives.interstitial,
                                video ? settings_.videoSeconds : 0,
                                std::static_pointer_cast<SimulatedAdNetwork>(shared_from_this()));
    // Opening and started usually fall due together; being queued first, opening arrives first.
    schedule(0, slot, [](AdListener& l) {
        if (l.onAdOpening) l.onAdOpening();
    });
    if (video)
        schedule(0, slot, [](AdListener& l) {
            if (l.onAdStarted) l.onAdStarted();
        });
}

void SimulatedAdNetwork::overlayClosed(const std::shared_ptr<AdSlot>& slot, bool watchedToEnd) {
    // Cleared before the callbacks are queued, so a listener reacting to them does not find the
    // old overlay in the way.
    overlay_ = nullptr;
    if (watchedToEnd && settings_.videoRewards) {
        const std::string type = settings_.rewardType;
        const double amount = settings_.rewardAmount;
        // Queued ahead of onAdClosed, so the reward arrives before the close.
        schedule(0, slot, [type, amount](AdListener& l) {
            if (l.onAdRewarded) l.onAdRewarded(type, amount);
        });
    }
    schedule(0, slot, [](AdListener& l) {
        if (l.onAdClosed) l.onAdClosed();
    });
}

void SimulatedAdNetwork::clicked(const std::string& what) {
    Log::info("advertisement clicked: " + what + " (the simulated network opens nothing)");
}

void SimulatedAdNetwork::destroy(const std::shared_ptr<AdSlot>& slot) {
    auto it = banners_.find(slot.get());
    if (it == banners_.end()) return;
    if (auto* v = it->second.view.get()) v->destroy();
    // The map is keyed by address: a later slot at the same address would otherwise inherit this
    // banner.
    banners_.erase(it);
}

// --- the banner (main thread) ----------------------------------------------------------

void SimulatedAdNetwork::buildBanner(const std::shared_ptr<AdSlot>& slot) {
    BannerState& b = banners_[slot.get()];
    // Loading the same slot again keeps the strip it already has.
    if (b.view) return;
    auto* root = GameObject::create(ctx_, "BannerView");
    root->dontDestroyOnLoad();
    root->addComponent<Canvas>()->sortingOrder = BANNER_ORDER;
    auto* strip = GameObject::create("Strip", root);
    RectLayout::of(strip).anchor({0.5f, 1}, {LAYOUT_WIDTH, BANNER_HEIGHT}, {0, -BANNER_HEIGHT / 2});
    strip->addComponent<Image>(ctx_.resources().tryLoad<Sprite>(settings_.creatives.banner));
    std::weak_ptr<AdNetwork> self = weak_from_this();
    auto* press = strip->addComponent<Button>();
    press->onClick.add([self] {
        if (auto n = std::static_pointer_cast<SimulatedAdNetwork>(self.lock())) n->clicked("banner");
    });
    // The banner floats over every screen and dialog, outside the game's own buttons: Tab
    // never walks onto it, so Enter can never click an advertisement by accident.
    press->keyFocus = false;
    // Stays inactive until bannerLoaded, so no empty strip shows while the request is pending.
    root->setActive(false);
    b.view = root;
}

void SimulatedAdNetwork::bannerLoaded(const std::weak_ptr<AdSlot>& weak) {
    auto slot = weak.lock();
    // This runs later than the delivery that posted it; the slot or its banner may be gone by
    // then.
    if (!slot) return;
    auto it = banners_.find(slot.get());
    if (it == banners_.end()) return;
    it->second.loaded = true;
    // A banner hidden while loading has hidden set, so it stays off now and appears when it is
    // next made visible.
    if (auto* v = it->second.view.get()) v->setActive(!it->second.hidden);
}

void SimulatedAdNetwork::setBannerVisible(const std::shared_ptr<AdSlot>& slot, bool visible) {
    auto it = banners_.find(slot.get());
    if (it == banners_.end()) return;
    // Remembered even before the load, when the view has to stay inactive in either case.
    it->second.hidden = !visible;
    if (auto* v = it->second.view.get()) v->setActive(visible && it->second.loaded);
}

// --- native views ----------------------------------------------------------------------

bool SimulatedAdNetwork::registerNativeView(NativePart part, GameObject* view) {
    if (settings_.failingRegistrations.count(part)) return false;
    // A view that already has a button is left as it is, so registering it twice does not log each
    // click twice.
    if (!view->getComponent<Button>()) {
        const std::string what = std::string("native ") + nativePartName(part);
        std::weak_ptr<AdNetwork> self = weak_from_this();
        auto* press = view->addComponent<Button>();
        press->onClick.add([self, what] {
            if (auto n = std::static_pointer_cast<SimulatedAdNetwork>(self.lock())) n->clicked(what);
        });
        // Like the banner, an advertisement inside a dialog is not one of the game's buttons:
        // Tab walks past it, so Enter never clicks it by accident.
        press->keyFocus = false;
    }
    return true;
}

}  // namespace engine::ads
