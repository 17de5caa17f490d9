/*
 * Builds the dialog's object tree in code and registers that builder as a prefab under
 * Dialog::TEMPLATE_PATH. Small helpers make the top-anchored children, texts and buttons; the
 * builder hangs them under one window and hands their pointers to the Dialog component on the
 * root. The popup motion goes on last, over the finished tree. Positions are left at the top
 * centre here, since the Dialog does the stacking.
 */
#include "game/dialog/DialogTemplate.h"

#include "engine/core/Context.h"
#include "engine/core/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/dialog/Dialog.h"
#include "game/dialog/DialogOpenCloseController.h"

namespace DialogTemplate {

namespace {
using namespace engine;

constexpr Color TEXT_ON_LIGHT = Color::hex(0x5A3B22);
constexpr Color TEXT_ON_DARK = Color::hex(0xFFF8EC);
constexpr Color BACKDROP{0.16f, 0.10f, 0.06f, 0.45f};

/// A child anchored at the top centre of `parent`, its top edge `top` below it.
GameObject* topChild(GameObject* parent, const std::string& name, Vec2 size) {
    auto* o = GameObject::create(name, parent);
    RectLayout& l = RectLayout::of(o);
    // Anchor and pivot both sit on the top edge, so a later change of height grows the child
    // downwards and leaves its top in place.
    l.anchor({0.5f, 1}, size);
    l.pivot = {0.5f, 1};
    return o;
}

Text* text(GameObject* parent, const std::string& name, Vec2 size, float fontSize, bool bold, Color color) {
    auto* t = topChild(parent, name, size)->addComponent<Text>();
    t->fontSize = fontSize;
    t->bold = bold;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    // Labels take no pointer hits, so a press on the text reaches the button under it.
    t->raycastTarget = false;
    return t;
}

Button* button(GameObject* window, const std::string& name, const std::string& sprite, Text*& label) {
    auto& res = window->context().resources();
    GameObject* o = topChild(window, name, {BUTTON_WIDTH, BUTTON_HEIGHT});
    o->addComponent<Image>(res.load<Sprite>(sprite));
    auto* b = o->addComponent<Button>();
    b->transition = Button::Transition::SpriteSwap;
    // The pressed look is found by name: "UI/Button/Accent" needs a sprite
    // "UI/Button/AccentPressed" beside it.
    b->pressedSprite = res.load<Sprite>(sprite + "Pressed");
    label = text(o, name + "Txt", {BUTTON_WIDTH - 12, BUTTON_HEIGHT}, 18, true, TEXT_ON_DARK);
    RectLayout& l = RectLayout::of(label->gameObject());
    // text() hung the label from the button's top edge; this centres it instead, 12 units narrower
    // than the button (122 - 12 = 110).
    l.anchor({0.5f, 0.5f}, {BUTTON_WIDTH - 12, BUTTON_HEIGHT}, {0, 2});
    l.pivot = {0.5f, 0.5f};
    return b;
}

GameObject* build(GameObject* parent) {
    auto& res = parent->context().resources();
    auto* root = GameObject::create("Dialog", parent);
    RectLayout::of(root).stretch();

    auto* backdrop = GameObject::create("Backdrop", root);
    RectLayout::of(backdrop).stretch();
    backdrop->addComponent<Image>()->color = BACKDROP;

    auto* window = GameObject::create("Window", root);
    RectLayout::of(window).anchor({0.5f, 0.5f}, {WIDTH, 200});
    auto* frame = window->addComponent<Image>(res.load<Sprite>("UI/Dialog/Frame"));
    frame->raycastTarget = true;

    auto* d = root->addComponent<Dialog>();
    d->Window = window;
    d->TitleTxt = text(window, "TitleTxt", {CONTENT_WIDTH, TITLE_HEIGHT}, TITLE_FONT, true, TEXT_ON_LIGHT);
    // The enum's numeric value is used directly as a height in layout units.
    GameObject* picture = topChild(window, "Image", {PICTURE_WIDTH, static_cast<float>(Dialog::SpriteSize::S)});
    d->ImageRender = picture->addComponent<Image>();
    d->ImageRender->preserveAspect = true;
    d->ImageRender->raycastTarget = false;
    d->ContetnTxt = text(window, "ContetnTxt", {CONTENT_WIDTH, 24}, BODY_FONT, false, TEXT_ON_LIGHT);
    d->LeftBtn = button(window, "LeftBtn", "UI/Button/Secondary", d->LeftBtnTxt);
    d->RightBtn = button(window, "RightBtn", "UI/Button/Accent", d->RightBtnTxt);

    // A graphic added to the tree after this step would show at full alpha until the next
    // GroupAlpha::setAlpha.
    d->Anim = DialogOpenCloseController::AddPopupMotion(root);
    return root;
}
}  // namespace

void registerTemplate(engine::PrefabRegistry& prefabs) { prefabs.add(Dialog::TEMPLATE_PATH, build); }

}  // namespace DialogTemplate
