/*
 * Plays a pretend rewarded video and answers the caller's callback once it ends.
 * RewardBasedVideo::get hands out the registered client, or creates this component, which
 * registers itself in awake. Showing a video builds an overlay and stores the callback, update
 * counts the time down, and both the natural end and the skip button go through finish. A non-null
 * overlay_ is what marks a video as playing, and countdown_ is only valid along with it.
 */
#include "game/mediation/SimulatedRewardedVideo.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace Mirubo::Mediation {

namespace {
/// Above every screen and dialog.
constexpr int OVERLAY_ORDER = 200;
constexpr engine::Color BACKDROP{0.08f, 0.06f, 0.05f, 0.92f};
}  // namespace

SimulatedRewardedVideo::Mode SimulatedRewardedVideo::parseMode(const char* value) {
    // Null is tested first because strcmp must not be given it; an unset or empty variable means
    // ready without an error line.
    if (!value || !*value || std::strcmp(value, "ready") == 0) return Mode::Ready;
    if (std::strcmp(value, "loading") == 0) return Mode::Loading;
    if (std::strcmp(value, "no-reward") == 0) return Mode::NoReward;
    engine::Log::error(std::string(ENV) + "=" + value + " is not one of ready, loading, no-reward: read as ready");
    return Mode::Ready;
}

void SimulatedRewardedVideo::awake() {
    mode = parseMode(std::getenv(ENV));
    context().provide<RewardBasedVideo>(this);
}

void SimulatedRewardedVideo::onDestroy() {
    // Withdraws only its own registration, so a client provided in the meantime stays in use.
    if (context().service<RewardBasedVideo>() == this)
        context().provide<RewardBasedVideo>(static_cast<RewardBasedVideo*>(nullptr));
    // The overlay is created in the context and not under this component's object, so it has to be
    // destroyed separately.
    if (overlay_) overlay_->destroy();
}

void SimulatedRewardedVideo::ShowRewardBasedVideoAd(CallBack callBack) {
    if (overlay_ || !IsLoaded()) {
        // One video at a time; a second ask, or one while nothing is ready, earns nothing.
        if (callBack) callBack(std::nullopt);
        // The callback is answered at once, and the video already playing keeps its own callback
        // and remaining time.
        return;
    }
    callBack_ = std::move(callBack);
    left_ = LENGTH;
    auto& res = context().resources();
    auto* canvas = engine::GameObject::create(context(), "RewardedVideo")->addComponent<engine::Canvas>();
    canvas->sortingOrder = OVERLAY_ORDER;
    overlay_ = canvas->gameObject();
    // The backdrop takes every tap, so nothing under the video can be pressed.
    auto* backdrop = engine::GameObject::create("Backdrop", overlay_.get());
    engine::RectLayout::of(backdrop).stretch();
    backdrop->addComponent<engine::Image>()->color = BACKDROP;

    auto* picture = engine::GameObject::create("Picture", overlay_.get());
    engine::RectLayout::of(picture).anchor({0.5f, 0.5f}, {220, 220}, {0, 40});
    auto* img = picture->addComponent<engine::Image>(res.load<engine::Sprite>("UI/ItemChange"));
    img->preserveAspect = true;
    // Neither the picture nor the countdown takes taps; those fall to the backdrop behind them.
    img->raycastTarget = false;

    auto* number = engine::GameObject::create("Countdown", overlay_.get());
    engine::RectLayout::of(number).anchor({0.5f, 0.5f}, {120, 80}, {0, -120});
    countdown_ = number->addComponent<engine::Text>();
    countdown_->fontSize = 56;
    countdown_->bold = true;
    countdown_->color = engine::Color::hex(0xFFF8EC);
    countdown_->alignment = engine::TextAnchor::MiddleCenter;
    countdown_->raycastTarget = false;
    // Shows 5 straight away, before the first update has run.
    countdown_->text = std::to_string(static_cast<int>(LENGTH));

    auto* skip = engine::GameObject::create("SkipButton", overlay_.get());
    engine::RectLayout::of(skip).anchor({1, 1}, {44, 44}, {-34, -34});
    skip->addComponent<engine::Image>(res.load<engine::Sprite>("UI/CloseButton"));
    skip->addComponent<engine::Button>()->onClick.add([this] { Skip(); });
}

void SimulatedRewardedVideo::update() {
    if (!overlay_) return;
    // Unscaled time keeps the countdown running while the game's time scale is zero.
    left_ -= context().time().unscaledDeltaTime();
    if (left_ <= 0) {
        finish(true);
        // finish has cleared countdown_, so the line below must not be reached.
        return;
    }
    // Rounds up: 4.2 seconds left show 5 and 0.3 show 1, so 0 is never displayed.
    countdown_->text = std::to_string(static_cast<int>(std::ceil(left_)));
}

void SimulatedRewardedVideo::Skip() {
    if (overlay_) finish(false);
}

void SimulatedRewardedVideo::finish(bool watched) {
    overlay_->destroy();
    overlay_ = nullptr;
    countdown_ = nullptr;
    // The overlay is cleared and the callback moved out before the call, so a callback that asks
    // for another video passes the guard, and the callback it stores is not wiped afterwards.
    CallBack cb = std::move(callBack_);
    callBack_ = nullptr;
    // A no-reward video runs its full length and still answers nothing.
    const bool rewarded = watched && mode == Mode::Ready;
    if (cb) cb(rewarded ? std::optional<MiruboReward>(MiruboReward{}) : std::nullopt);
}

void SimulatedRewardedVideo::dumpFields(nlohmann::json& out) const {
    // Indexed by the enum value, so the order must match Mode.
    static constexpr const char* modes[] = {"ready", "loading", "no-reward"};
    out["mode"] = modes[static_cast<int>(mode)];
    out["playing"] = isPlaying();
    // left_ keeps its last value after a skip, hence the explicit 0 when nothing plays.
    out["secondsLeft"] = overlay_ ? left_ : 0.0f;
}

RewardBasedVideo& RewardBasedVideo::get(engine::Context& ctx) {
    if (RewardBasedVideo* v = ctx.service<RewardBasedVideo>()) return *v;
    auto* o = engine::GameObject::create(ctx, "RewardedVideoClient");
    o->dontDestroyOnLoad();
    return *o->addComponent<SimulatedRewardedVideo>();
}

}  // namespace Mirubo::Mediation
