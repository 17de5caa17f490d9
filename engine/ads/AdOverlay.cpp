/*
 * Builds and runs the full-screen advertisement: a canvas with a backdrop, the creative, a close
 * button and, for a video, a progress bar. A length above zero is what makes it a video; update()
 * then counts the time and ends it, while an interstitial waits for Close(). Both ways end in
 * finish(), which removes the overlay and tells the network whether the video was watched through.
 * The network is held weakly, so clicks and closing still work without it and simply report to no
 * one.
 */
#include "engine/ads/AdOverlay.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

namespace engine::ads {

namespace {
constexpr Color BACKDROP{0.05f, 0.05f, 0.07f, 0.96f};
constexpr Color BAR_BACK{1, 1, 1, 0.25f};
constexpr Color BAR_FILL{1.0f, 0.78f, 0.30f, 1};
constexpr float BAR_WIDTH = 300;
constexpr float BAR_HEIGHT = 8;
const char* const CLOSE_SPRITE = "UI/CloseButton";
}  // namespace

AdOverlay* AdOverlay::build(Context& ctx, const std::shared_ptr<AdSlot>& slot, const std::string& creative,
                            float videoSeconds, std::weak_ptr<SimulatedAdNetwork> network) {
    auto& res = ctx.resources();
    auto* root = GameObject::create(ctx, OBJECT_NAME);
    // The overlay is the network's, not a screen's: it stays through a scene change.
    root->dontDestroyOnLoad();
    root->addComponent<Canvas>()->sortingOrder = SimulatedAdNetwork::OVERLAY_ORDER;

    auto* backdrop = GameObject::create("Backdrop", root);
    RectLayout::of(backdrop).stretch();
    backdrop->addComponent<Image>()->color = BACKDROP;

    auto* picture = GameObject::create("Creative", root);
    RectLayout::of(picture).anchor({0.5f, 0.5f}, {335, 560}, {0, 0});
    auto* img = picture->addComponent<Image>(res.tryLoad<Sprite>(creative));
    img->preserveAspect = true;
    // The handlers below capture `self`, so the component is added before the buttons are wired
    // up.
    auto* self = root->addComponent<AdOverlay>();
    self->slot_ = slot;
    self->network_ = std::move(network);
    self->videoSeconds_ = videoSeconds;
    // A tap on the creative is the advertisement's click.
    picture->addComponent<Button>()->onClick.add([self] {
        if (auto n = self->network_.lock()) n->clicked(self->isVideo() ? "video" : "interstitial");
    });

    if (videoSeconds > 0) {
        auto* back = GameObject::create("Progress", root);
        RectLayout::of(back).anchor({0.5f, 0}, {BAR_WIDTH, BAR_HEIGHT}, {0, 40});
        auto* backImg = back->addComponent<Image>();
        backImg->color = BAR_BACK;
        backImg->raycastTarget = false;
        auto* fill = GameObject::create("Fill", back);
        // Anchored and pivoted on the left edge at full height with no width, so raising
        // sizeDelta.x in update() grows the bar to the right only.
        auto& fillRect = RectLayout::of(fill);
        fillRect.anchorMin = {0, 0};
        fillRect.anchorMax = {0, 1};
        fillRect.sizeDelta = {0, 0};
        fillRect.pivot = {0, 0.5f};
        auto* fillImg = fill->addComponent<Image>();
        fillImg->color = BAR_FILL;
        fillImg->raycastTarget = false;
        self->progress_ = &fillRect;
    }

    auto* close = GameObject::create("CloseButton", root);
    RectLayout::of(close).anchor({1, 1}, {44, 44}, {-30, -30});
    close->addComponent<Image>(res.tryLoad<Sprite>(CLOSE_SPRITE));
    close->addComponent<Button>()->onClick.add([self] { self->Close(); });
    return self;
}

void AdOverlay::update() {
    if (done_ || !isVideo()) return;
    // Unscaled time keeps the video running when the game's time scale is changed. Clamping makes
    // the last step land exactly on the full length: at 2 s of 5 the bar is 120 wide, and it ends
    // at 300.
    elapsed_ = std::min(videoSeconds_, elapsed_ + context().time().unscaledDeltaTime());
    if (progress_) progress_->sizeDelta.x = BAR_WIDTH * elapsed_ / videoSeconds_;
    if (elapsed_ >= videoSeconds_) finish(true);
}

void AdOverlay::Close() {
    // Once finished, a further press does nothing, so the network hears of the closing once.
    if (!done_) finish(false);
}

void AdOverlay::finish(bool watchedToEnd) {
    // Set first, so that neither update() nor Close() can finish a second time. `slot_` and
    // `network_` are still read after destroy(), which therefore must not free this component at
    // once.
    done_ = true;
    gameObject()->destroy();
    if (auto n = network_.lock()) n->overlayClosed(slot_, watchedToEnd);
}

void AdOverlay::dumpFields(nlohmann::json& out) const {
    out["video"] = isVideo();
    out["elapsed"] = elapsed_;
    out["seconds"] = videoSeconds_;
}

}  // namespace engine::ads
