/*
 * Builds a hidden row on the title and fills it once the promotion icons arrive. Place creates the
 * row and its template button, start launches a task that waits briefly and asks the ads manager
 * for icons, and the answer ends in show. The row stays invisible if no icons come.
 */
#include "game/promotion/TitleSceneMiruboAdsIcon.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "game/animation/UiObjectCopy.h"
#include "game/promotion/ZkAdsManager.h"

TitleSceneMiruboAdsIcon* TitleSceneMiruboAdsIcon::Place(engine::GameObject* parent, float y) {
    auto* row = engine::GameObject::create("MiruboAdsIcons", parent);
    // The row is as wide as four icons with their gaps: 4 * (52 + 14) = 264.
    engine::RectLayout::of(row).anchor({0.5f, 0.5f}, {MAX_ICONS * (ICON_SIZE + ICON_GAP), ICON_SIZE}, {0, y});
    auto* button = engine::GameObject::create("AdsIcon", row);
    engine::RectLayout::of(button).anchor({0.5f, 0.5f}, {ICON_SIZE, ICON_SIZE});
    button->addComponent<engine::Image>(nullptr)->preserveAspect = true;
    button->setActive(false);
    auto* icons = row->addComponent<TitleSceneMiruboAdsIcon>();
    icons->templateButton = button;
    return icons;
}

void TitleSceneMiruboAdsIcon::start() { startTask(showIcons()); }

engine::Task TitleSceneMiruboAdsIcon::showIcons() {
    co_await engine::seconds(0.1);
    // The answer may come after the title scene is gone, so the callback holds a Ref and does
    // nothing when it is empty.
    engine::Ref<TitleSceneMiruboAdsIcon> self(this);
    ZkAds::manager::Instance()->loadIcons([self](const ZkAds::zkAdsNativeData& icons) {
        if (auto* s = self.get()) s->show(icons);
    });
}

void TitleSceneMiruboAdsIcon::show(const ZkAds::zkAdsNativeData& icons) {
    // A second fill would add another Button to the template. An empty answer leaves shown_ at 0,
    // so a later one can still fill the row.
    if (!templateButton || shown_ > 0) return;
    const int n = std::min<int>(MAX_ICONS, static_cast<int>(icons.contents.size()));
    // Centres the row on its middle: three icons sit at -66, 0 and 66, four at -99, -33, 33 and
    // 99.
    const float first = -(n - 1) * (ICON_SIZE + ICON_GAP) / 2;
    // Copies first, while the template is still the plain picture the copy knows how to make.
    std::vector<engine::GameObject*> buttons{templateButton};
    for (int i = 1; i < n; ++i) buttons.push_back(UiObjectCopy::Instantiate(templateButton, templateButton->parent()));
    for (int i = 0; i < n; ++i) {
        const auto& entry = icons.contents[i];
        engine::GameObject* o = buttons[i];
        o->setActive(true);
        engine::RectLayout::of(o).anchor({0.5f, 0.5f}, {ICON_SIZE, ICON_SIZE}, {first + i * (ICON_SIZE + ICON_GAP), 0});
        o->getComponent<engine::Image>()->sprite = entry.sprite;
        auto* b = o->addComponent<engine::Button>();
        // The address is copied because a tap comes long after the icons argument has gone.
        const std::string url = entry.meta.androidUrl;
        b->onClick.add([url] {
            if (auto* opener = engine::Context::current().service<engine::UrlOpener>()) opener->open(url);
        });
    }
    shown_ = n;
}

void TitleSceneMiruboAdsIcon::dumpFields(nlohmann::json& out) const { out["icons"] = shown_; }
