/*
 * Builds, animates and closes the promotion picture. Show() registers the template if needed,
 * makes a copy of it under the parent, fills in the content and connects the two buttons. update()
 * then moves through the pictures by elapsed time until finish() sets done_. Open() and Close()
 * both end in finish(), which destroys the view's object and reports the choice through closed_.
 */
#include "game/promotion/interstitialView.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace ZkAds {

namespace {

engine::Button* textButton(engine::GameObject* parent, const std::string& name, const std::string& text,
                           engine::Vec2 at, engine::Vec2 size, engine::Color color) {
    auto* o = engine::GameObject::create(name, parent);
    // Anchored to the middle of the parent, so `at` is an offset from there whatever the screen
    // size.
    engine::RectLayout::of(o).anchor({0.5f, 0.5f}, size, at);
    auto* bg = o->addComponent<engine::Image>(nullptr);
    bg->color = color;
    auto* b = o->addComponent<engine::Button>();
    auto* label = engine::GameObject::create("Label", o);
    engine::RectLayout::of(label).stretch();
    auto* t = label->addComponent<engine::Text>(text);
    t->fontSize = 22;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = engine::Color::hex(0xFFF8EC);
    return b;
}

/// The template: a dimmed layer over the whole screen, the picture, and the two buttons.
engine::GameObject* buildTemplate(engine::GameObject* parent) {
    auto* root = engine::GameObject::create("ZkAdsInterstitial", parent);
    engine::RectLayout::of(root).stretch();
    auto* shade = root->addComponent<engine::Image>(nullptr);
    shade->color = engine::Color{0, 0, 0, 0.72f};
    root->addComponent<engine::Button>();  // takes every touch that misses the buttons
    // Show() finds this child and the two buttons by name, so "Picture", "OpenButton" and
    // "CloseButton" must match the names used there.
    auto* pic = engine::GameObject::create("Picture", root);
    engine::RectLayout::of(pic).anchor({0.5f, 0.5f}, {330, 520}, {0, 20});
    // The image keeps its own proportions inside the 330 x 520 area.
    pic->addComponent<engine::Image>(nullptr)->preserveAspect = true;
    textButton(root, "OpenButton", "Open", {0, -275}, {220, 56}, engine::Color::hex(0xE58A3A));
    textButton(root, "CloseButton", "×", {150, 285}, {48, 48}, engine::Color::hex(0x5A3B22));
    root->addComponent<interstitialView>();
    return root;
}

}  // namespace

void interstitialView::RegisterTemplate() {
    auto& prefabs = engine::Context::current().prefabs();
    // The test makes repeated calls harmless; Show() calls this each time.
    if (!prefabs.has(ZKADS_SETTING::INTERSTITIAL)) prefabs.add(ZKADS_SETTING::INTERSTITIAL, buildTemplate);
}

interstitialView* interstitialView::Show(engine::GameObject* parent, const zkAdsInterContent& content,
                                         std::string url, Closed closed) {
    RegisterTemplate();
    auto* root = engine::Context::current().prefabs().instantiate(ZKADS_SETTING::INTERSTITIAL, parent);
    auto* view = root->getComponent<interstitialView>();
    // The content is copied, so the view does not depend on the caller's list staying alive.
    view->content_ = content;
    view->url_ = std::move(url);
    view->closed_ = std::move(closed);
    view->picture_ = root->findChild("Picture")->getComponent<engine::Image>();
    view->picture_->sprite = content.sprites.empty() ? nullptr : content.sprites.front();
    // The handlers hold a plain pointer to the view. The buttons are children of the same root, so
    // they go together with it.
    root->findChild("OpenButton")->getComponent<engine::Button>()->onClick.add([view] { view->Open(); });
    root->findChild("CloseButton")->getComponent<engine::Button>()->onClick.add([view] { view->Close(); });
    return view;
}

void interstitialView::update() {
    const std::size_t n = content_.sprites.size();
    // The speed test also protects the loop below: with animSpeed 0, elapsed_ would never fall
    // under it and the loop would not end.
    if (done_ || n < 2 || content_.animSpeed <= 0) return;
    elapsed_ += engine::Context::current().time().deltaTime();
    // A slow frame can cover several steps, and the rest carries over. With three pictures,
    // animSpeed 0.5 and 1.2 s elapsed, the loop runs twice, frame_ goes from 0 to 2 and 0.2 s
    // remains.
    while (elapsed_ >= content_.animSpeed) {
        elapsed_ -= content_.animSpeed;
        if (frame_ + 1 < n) ++frame_;
        else if (content_.animLoop) frame_ = 0;
        else break;
    }
    picture_->sprite = content_.sprites[frame_];
}

void interstitialView::Open() {
    // Tested here as well as in finish(), since otherwise a second click would open the address
    // again.
    if (done_) return;
    if (auto* opener = engine::Context::current().service<engine::UrlOpener>()) opener->open(url_);
    // Reports true even when there is no opener service, so `opened` means that the button was
    // chosen, not that a page appeared.
    finish(true);
}

void interstitialView::Close() { finish(false); }

void interstitialView::finish(bool opened) {
    if (done_) return;
    // Set before the callback runs, so a call back into Open() or Close() from there does nothing
    // and closed_ runs once.
    done_ = true;
    engine::Context::current().destroy(gameObject());
    if (closed_) closed_(opened);
}

void interstitialView::dumpFields(nlohmann::json& out) const {
    out["appID"] = content_.appID;
    out["frame"] = frame_;
    out["pictures"] = content_.sprites.size();
    out["url"] = url_;
}

}  // namespace ZkAds
