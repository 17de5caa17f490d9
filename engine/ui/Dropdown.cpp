/*
 * Opening builds the list from scratch as ordinary UI objects, and closing destroys them, so
 * changed options or colours show up at the next opening. Two nested canvases lift it above the
 * interface: a full-size blocker and, one order higher, the list. Their DropdownItem components
 * report clicks back here, which ends in hide() or chooseFromList(). The reference to the list
 * object doubles as the open state.
 */
#include "engine/ui/Dropdown.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DropdownItem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
constexpr float kTextInset = 10;
constexpr float kItemFontSize = 16;
}  // namespace

void Dropdown::awake() { RectLayout::of(gameObject()); }

void Dropdown::start() { refreshShownValue(); }

// The blocker hangs under the root canvas, not under this object, so it would stay and swallow
// clicks if it were not removed here.
void Dropdown::onDisable() { hide(); }

void Dropdown::setValueWithoutNotify(int v) {
    // With 3 options, 7 becomes 2 and -1 becomes 0; without options the value is 0.
    value_ = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    refreshShownValue();
}

void Dropdown::setValue(int v) {
    const int before = value_;
    setValueWithoutNotify(v);
    // Compares after clamping: with 3 options and value 2, setting 9 stays at 2 and raises
    // nothing. The caption is already up to date when listeners run.
    if (value_ != before) onValueChanged.invoke(value_);
}

void Dropdown::refreshShownValue() {
    // The range is checked again because `options` is public and may have shrunk since the value
    // was set.
    if (Text* t = captionText.get())
        t->text = value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[static_cast<std::size_t>(value_)] : "";
}

void Dropdown::onPointerClick() {
    if (!interactable || !isActiveAndEnabled()) return;
    if (isExpanded()) hide();
    else show();
}

void Dropdown::chooseFromList(int index) {
    // Closing first lets a listener of the change see the list as closed, and open it again if it
    // wants.
    hide();
    setValue(index);
}

void Dropdown::show() {
    if (isExpanded() || options.empty()) return;
    Canvas* canvas = gameObject()->getComponentInParent<Canvas>();
    if (!canvas) return;
    canvas = canvas->rootCanvas();
    // Brings the rectangles up to date, as the size and position read below decide the item height
    // and the side.
    canvas->updateLayout();
    RectLayout& own = RectLayout::of(gameObject());
    const float h = itemHeight > 0 ? itemHeight : own.size().y;
    const float listHeight = h * static_cast<float>(options.size());
    const Text* caption = captionText.get();

    // Around the list, a transparent layer over everything takes the clicks that miss it.
    GameObject* blocker = GameObject::create("Blocker", canvas->gameObject());
    auto* blockerCanvas = blocker->addComponent<Canvas>();
    blockerCanvas->overrideSorting = true;
    blockerCanvas->sortingOrder = kListSortingOrder - 1;
    RectLayout::of(blocker).stretch();
    blocker->addComponent<Image>()->color = Color::clear();
    blocker->addComponent<DropdownItem>(this, -1);
    blocker_ = blocker;

    GameObject* list = GameObject::create("Dropdown List", gameObject());
    auto* listCanvas = list->addComponent<Canvas>();
    listCanvas->overrideSorting = true;
    listCanvas->sortingOrder = kListSortingOrder;
    RectLayout& lr = RectLayout::of(list);
    // Canvas y starts at 0 at the bottom: a drop-down whose lower edge is at 150 has no room for a
    // list of 200, so it opens upwards.
    const bool below = own.worldRect().y - listHeight >= 0;
    lr.anchorMin = {0, below ? 0.0f : 1.0f};
    lr.anchorMax = {1, below ? 0.0f : 1.0f};
    // The pivot is the list's edge that touches the drop-down: its top when below, its bottom when
    // above. The anchors span the full width, so both are equally wide.
    lr.pivot = {0.5f, below ? 1.0f : 0.0f};
    lr.sizeDelta = {0, listHeight};
    lr.setAnchoredPosition({0, 0});
    auto* panel = list->addComponent<Image>(listSprite);
    panel->color = listColor;
    list_ = list;

    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject* item = GameObject::create("Item " + std::to_string(i), list);
        RectLayout& ir = RectLayout::of(item);
        ir.anchorMin = {0, 1};
        ir.anchorMax = {1, 1};
        ir.pivot = {0.5f, 1};
        ir.sizeDelta = {0, h};
        // Items stack down from the list's top edge: with height 40, item 2 sits at -80.
        ir.setAnchoredPosition({0, -h * static_cast<float>(i)});
        auto* bg = item->addComponent<Image>();
        bg->color = static_cast<int>(i) == value_ ? selectedItemColor : Color::clear();
        item->addComponent<DropdownItem>(this, static_cast<int>(i));

        GameObject* label = GameObject::create("Item Label", item);
        RectLayout& tr = RectLayout::of(label);
        tr.stretch();
        tr.sizeDelta = {-2 * kTextInset, 0};
        auto* text = label->addComponent<Text>(options[i]);
        text->color = itemTextColor;
        text->alignment = TextAnchor::MiddleLeft;
        text->wrap = false;
        // The label lets the pointer through to the item, which handles the click.
        text->raycastTarget = false;
        text->fontSize = caption ? caption->fontSize : kItemFontSize;
        if (caption) text->font = caption->font;
    }
    // Places the new objects now, so they can be drawn and hit correctly without waiting for
    // another layout.
    canvas->updateLayout();
}

void Dropdown::hide() {
    // Hidden at once, gone at the end of the frame: nothing draws or hits it meanwhile.
    for (Ref<GameObject>* r : {&list_, &blocker_})
        if (GameObject* o = r->get()) {
            o->setActive(false);
            o->destroy();
            // The object lives until the end of the frame, so the reference is cleared by hand;
            // isExpanded() is then false at once.
            r->reset();
        }
}

void Dropdown::dumpFields(nlohmann::json& out) const {
    out["options"] = options;
    out["value"] = value_;
    out["expanded"] = isExpanded();
    out["interactable"] = interactable;
}

}  // namespace engine
