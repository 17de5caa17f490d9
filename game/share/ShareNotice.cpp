/*
 * Turns the outcome of a share into a text and shows it in a box that removes itself. ShowFor
 * builds the canvas, box and label and adds the ShareNotice component last; its start then runs
 * the task that waits, fades every graphic and destroys the whole tree.
 */
#include "game/share/ShareNotice.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Share.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/lang/GameStrings.h"
#include "game/lang/langFontSettngLoader.h"

namespace {
constexpr engine::Color BACKDROP = engine::Color::hex(0x5A3B22);
constexpr engine::Color TEXT = engine::Color::hex(0xFFF8EC);
constexpr float BACKDROP_ALPHA = 1.0f;
}  // namespace

// A copy at "pics/cat.png" reads "pics/" and "cat.png" on two lines, the empty path part adding
// the closing separator; a bare "cat.png" stays on one line. The clipboard line is independent of
// it and gets a break only when it comes second.
std::string ShareNotice::TextFor(const engine::ShareResult& result) {
    std::string text;
    if (!result.imageCopy.empty()) {
        // The folder and the file on lines of their own: a whole path is wider than the notice.
        const std::string where = result.imageCopy.has_parent_path()
                                      ? (result.imageCopy.parent_path() / "").string() + "\n" +
                                            result.imageCopy.filename().string()
                                      : result.imageCopy.string();
        text = Mirubo::lang::Format(GameStrings::SHARE::PICTURE_SAVED().load(), where);
    }
    if (result.textOnClipboard) {
        if (!text.empty()) text += "\n";
        text += GameStrings::SHARE::TEXT_ON_CLIPBOARD().load();
    }
    return text;
}

void ShareNotice::ShowFor(const engine::ShareResult& result) {
    const std::string text = TextFor(result);
    // Returns before the old notice is looked up, so a result with nothing to say leaves that one
    // standing.
    if (text.empty() || !engine::Context::hasCurrent()) return;
    if (engine::GameObject* old = engine::Context::current().find(OBJECT_NAME)) old->destroy();

    engine::GameObject* root = engine::GameObject::create(OBJECT_NAME);
    root->addComponent<engine::Canvas>()->sortingOrder = SORTING_ORDER;
    engine::GameObject* box = engine::GameObject::create("Box", root);
    // Placed from the middle of the bottom edge. The label inside is 20 units narrower and 8 lower
    // in height, a margin of 10 at the sides and 4 above and below.
    engine::RectLayout::of(box).anchor({0.5f, 0.0f}, {335, 112}, {0, 76});
    auto* backdrop = box->addComponent<engine::Image>();
    backdrop->color = BACKDROP;
    // Set after the colour, which would overwrite the alpha.
    backdrop->color.a = BACKDROP_ALPHA;
    backdrop->raycastTarget = false;

    engine::GameObject* label = engine::GameObject::create("Text", box);
    engine::RectLayout::of(label).anchor({0.5f, 0.5f}, {315, 104}, {0, 0});
    auto* t = label->addComponent<engine::Text>(text);
    t->fontSize = 14;
    t->color = TEXT;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    label->addComponent<Mirubo::lang::langFontSettngLoader>();

    root->addComponent<ShareNotice>()->text = text;
}

void ShareNotice::start() { startTask(fadeAway()); }

engine::Task ShareNotice::fadeAway() {
    co_await engine::seconds(SHOWN_SECONDS);
    std::vector<std::pair<engine::Graphic*, float>> parts;
    // Each graphic's own starting alpha is the base of its fade: one that begins at 0.5 stands at
    // 0.25 after 0.2 of the 0.4 seconds.
    for (auto* g : gameObject()->getComponentsInChildren<engine::Graphic>()) parts.push_back({g, g->color.a});
    // Unscaled time keeps the fade going while the game's time is slowed or stopped.
    for (float t = 0; t < FADE_SECONDS; t += context().time().unscaledDeltaTime()) {
        for (auto& [g, a] : parts) g->color.a = a * (1 - t / FADE_SECONDS);
        co_await engine::nextFrame();
    }
    gameObject()->destroy();
}

void ShareNotice::dumpFields(nlohmann::json& out) const { out["text"] = text; }
