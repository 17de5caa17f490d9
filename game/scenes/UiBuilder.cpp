/*
 * Makes the objects of a screen, gives them their layout and components, and returns the main one
 * so that the caller can adjust it further. The bigger helpers are stacked from the smaller:
 * localLabel sends a label through localize, and both kinds of button start as an image and lay a
 * child over it. Nothing is kept between calls.
 */
#include "game/scenes/UiBuilder.h"

#include "engine/core/Context.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextAnchor.h"
#include "game/lang/langFontSettngLoader.h"
#include "game/lang/langTxtLoader.h"

namespace UiBuilder {

engine::Canvas* canvas(const std::string& name, int sortingOrder) {
    auto* o = engine::GameObject::create(name);
    auto* c = o->addComponent<engine::Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

engine::GameObject* panel(engine::GameObject* parent, const std::string& name) {
    auto* o = engine::GameObject::create(name, parent);
    engine::RectLayout::of(o).stretch();
    return o;
}

engine::Image* image(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                     engine::Vec2 position, engine::Vec2 size) {
    auto* o = engine::GameObject::create(name, parent);
    // anchor takes the size before the position, the reverse of this helper's parameters; both are
    // Vec2, so a swap would still compile.
    engine::RectLayout::of(o).anchor({0.5f, 0.5f}, size, position);
    return o->addComponent<engine::Image>(o->context().resources().load<engine::Sprite>(sprite));
}

engine::Text* label(engine::GameObject* parent, const std::string& name, const std::string& text, float fontSize,
                    engine::Color color, engine::Vec2 position, engine::Vec2 size, bool bold) {
    auto* o = engine::GameObject::create(name, parent);
    engine::RectLayout::of(o).anchor({0.5f, 0.5f}, size, position);
    auto* t = o->addComponent<engine::Text>(text);
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    t->alignment = engine::TextAnchor::MiddleCenter;
    // Text takes no presses, so a caption lying over a button does not block it.
    t->raycastTarget = false;
    return t;
}

// Returns the same label, so the call can wrap the one that makes it. Each call adds another pair
// of loaders: once per label is enough.
engine::Text* localize(engine::Text* label, int textId) {
    label->gameObject()->addComponent<Mirubo::lang::langFontSettngLoader>();
    label->gameObject()->addComponent<Mirubo::lang::langTxtLoader>(Mirubo::lang::LangMeta{textId});
    return label;
}

engine::Text* localLabel(engine::GameObject* parent, const std::string& name, int textId, float fontSize,
                         engine::Color color, engine::Vec2 position, engine::Vec2 size, bool bold) {
    return localize(label(parent, name, "", fontSize, color, position, size, bold), textId);
}

engine::Button* button(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                       const std::string& text, engine::Vec2 position, engine::Vec2 size) {
    engine::Image* img = image(parent, name, sprite, position, size);
    auto* b = img->gameObject()->addComponent<engine::Button>();
    // The caption's box is as large as the button and sits 2 units above its centre.
    if (!text.empty()) label(img->gameObject(), "Label", text, 20, TEXT_ON_DARK, {0, 2}, size, true);
    return b;
}

engine::Button* iconButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                           const std::string& icon, engine::Vec2 position, engine::Vec2 size, engine::Vec2 iconSize) {
    engine::Image* img = image(parent, name, sprite, position, size);
    auto* b = img->gameObject()->addComponent<engine::Button>();
    // image() leaves raycastTarget at its default, so the icon is taken out of the press test
    // here.
    image(img->gameObject(), "Icon", icon, {0, 2}, iconSize)->raycastTarget = false;
    return b;
}

}  // namespace UiBuilder
