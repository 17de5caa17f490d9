/*
 * Follows scene changes and decides, from a moment stored when the app is paused, whether a
 * promotion is due on return. Going to the background clears the three flags and reserves a
 * showing; the return works out whether it is due and redeems the reservation. After a fresh start
 * nothing is reserved by that route, so a due promotion waits in showZkAds until
 * ShowAdIfAcceptable is called.
 */
#include "game/scenes/SceneChangeManager.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "game/promotion/ZkAdsManager.h"

namespace {
// 0001-01-01 00:00 in milliseconds before 1970-01-01 00:00 of the same calendar.
constexpr std::int64_t kEpochOffsetMs = 62135596800000;
constexpr std::int64_t kTicksPerMs = 10000;
// 9999-12-31 23:59:59.9999999, the last moment the stored form can name.
constexpr std::int64_t kMaxTicks = 3155378975999999999;
}  // namespace

// The new component enters itself in instance_ from awake, so later calls find it there.
SceneChangeManager* SceneChangeManager::Instance() {
    if (instance_) return instance_.get();
    if (!engine::Context::hasCurrent()) return nullptr;
    auto* o = engine::GameObject::create(engine::Context::current(), OBJECT_NAME);
    o->dontDestroyOnLoad();
    return o->addComponent<SceneChangeManager>();
}

// A second manager destroys its own object before subscribing to anything. For the first, a
// promotion still marked as due is left alone: evaluateReturn would clear the flag, and the stored
// moment it came from is already deleted.
void SceneChangeManager::awake() {
    if (instance_ && instance_.get() != this) {
        context().destroy(gameObject());
        return;
    }
    instance_ = this;
    auto& scenes = context().scenes();
    if (scenes.activeIndex() >= 0) currentScene = static_cast<GameDefine::SceneIndex>(scenes.activeIndex());
    // The old value is copied before it is overwritten. Both fields are static, so the handler
    // needs no manager.
    sceneToken_ = scenes.activeSceneChanged.add([](int, int next) {
        previousScene = currentScene;
        currentScene = static_cast<GameDefine::SceneIndex>(next);
    });
    // Started again after being ended in the background: the stored moment tells how long.
    if (!showZkAds) evaluateReturn();
}

// A rejected duplicate never subscribed, so it must leave the event and instance_ to the manager
// in charge.
void SceneChangeManager::onDestroy() {
    if (instance_.get() == this) {
        context().scenes().activeSceneChanged.remove(sceneToken_);
        instance_.reset();
    }
}

void SceneChangeManager::onApplicationPause(bool paused) {
    if (paused) wentToBackground();
    else evaluateReturn();
}

void SceneChangeManager::wentToBackground() {
    context().settings().setString(CLOSE_TIME_KEY, toTicksText(context().clock().now()));
    // With resumeProcessed false, the call below can only reserve, never show.
    showZkAds = resumeProcessed = adsReserved = false;
    ShowAdIfAcceptable();
}

void SceneChangeManager::evaluateReturn() {
    engine::Settings& settings = context().settings();
    showZkAds = false;
    if (settings.hasKey(CLOSE_TIME_KEY)) {
        const std::string text = settings.getString(CLOSE_TIME_KEY);
        // Deleted before it is judged, so one absence counts once and unreadable text is not met
        // again.
        settings.deleteKey(CLOSE_TIME_KEY);
        if (auto closed = fromTicksText(text))
            showZkAds = context().clock().now().secondsSince(*closed) >= AD_INTERVAL;
        else
            engine::Log::warning(std::string("the stored moment the game was left is not one and was dropped: \"") + text +
                                 "\"");
    }
    resumeProcessed = true;
    if (adsReserved) {
        if (showZkAds) {
            showZkAds = false;
            showPromotion();
        }
        adsReserved = false;
    }
}

void SceneChangeManager::ShowAdIfAcceptable() {
    if (!resumeProcessed) {
        adsReserved = true;
    } else if (showZkAds) {
        // Cleared before showing, so one absence gives at most one promotion.
        showZkAds = false;
        if (SceneChangeManager* m = Instance()) m->showPromotion();
    }
}

void SceneChangeManager::showPromotion() {
    ++requests_;
    if (auto* promotion = ZkAds::manager::Instance()) promotion->showInterstitial(nullptr);
}

// For 1970-01-01 00:00 the milliseconds are 0 and the text is "621355968000000000".
std::string SceneChangeManager::toTicksText(const engine::DateTime& local) {
    return std::to_string((local.toMilliseconds() + kEpochOffsetMs) * kTicksPerMs);
}

std::optional<engine::DateTime> SceneChangeManager::fromTicksText(const std::string& text) {
    std::int64_t ticks = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, ticks);
    // Refuses empty text, trailing characters as in "12x", negative numbers and anything past the
    // last nameable moment. The division then drops what is finer than a millisecond.
    if (ec != std::errc{} || p != end || ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return engine::DateTime::fromMilliseconds(ticks / kTicksPerMs - kEpochOffsetMs);
}

void SceneChangeManager::dumpFields(nlohmann::json& out) const {
    out["currentScene"] = static_cast<int>(currentScene);
    out["previousScene"] = static_cast<int>(previousScene);
    out["showZkAds"] = showZkAds;
    out["resumeProcessed"] = resumeProcessed;
    out["adsReserved"] = adsReserved;
    out["promotionRequests"] = requests_;
}
