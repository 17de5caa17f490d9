/*
 * Lays out a list and an apply button side by side and links them through their components. The
 * engine drop-down sits on the list picture and is handed to the language list beside it; the
 * button's component is handed that list, so a press can act on the entry picked there.
 */
#include "game/scenes/LanguageSelector.h"

#include "engine/core/Context.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextAnchor.h"
#include "game/lang/GameStrings.h"
#include "game/lang/changeLangBtn.h"
#include "game/lang/langageDropDown.h"
#include "game/scenes/UiBuilder.h"

namespace LanguageSelector {

namespace {
constexpr engine::Vec2 kListSize{176, 44};
constexpr engine::Vec2 kApplySize{112, 44};
constexpr float kGap = 8;
}  // namespace

engine::GameObject* build(engine::GameObject* parent, engine::Vec2 position) {
    auto* root = engine::GameObject::create("LanguageSelector", parent);
    engine::RectLayout::of(root).anchor({0.5f, 0.5f}, {kListSize.x + kGap + kApplySize.x, kListSize.y}, position);
    // Offsets that centre the pair as a whole on the root. With widths 176 and 112 and a gap of 8,
    // the list is centred at -60 and spans -148 to 28, the button at 92 and spans 36 to 148.
    const float listX = -(kApplySize.x + kGap) / 2, applyX = (kListSize.x + kGap) / 2;

    engine::Image* listImage = UiBuilder::image(root, "Languages", "UI/Button/Light", {listX, 0}, kListSize);
    auto* drop = listImage->gameObject()->addComponent<engine::Dropdown>();
    engine::Text* caption = UiBuilder::label(listImage->gameObject(), "Caption", "", 17, UiBuilder::TEXT_ON_LIGHT,
                                             {0, 1}, {kListSize.x - 20, kListSize.y});
    drop->captionText = caption;
    auto* list = listImage->gameObject()->addComponent<Mirubo::lang::langageDropDown>();
    list->dropDown = drop;

    engine::Button* button = UiBuilder::button(root, "Apply", "UI/Button/Accent", "", {applyX, 0}, kApplySize);
    UiBuilder::localLabel(button->gameObject(), "Label", GameStrings::LANGUAGE_SELECTOR::APPLY().meta.Id, 18,
                          UiBuilder::TEXT_ON_DARK, {0, 2}, kApplySize, true);
    auto* apply = button->gameObject()->addComponent<Mirubo::lang::changeLangBtn>();
    // Takes the language list component, not the engine drop-down that the list itself holds.
    apply->dropDown = list;
    apply->btn = button;
    return root;
}

}  // namespace LanguageSelector
