/*
 * Builds the two cards that show a native advertisement and fills them with its contents. build
 * lays out the children with image and text and stores pointers to them in the MiruboNativeAdsObj
 * on the root, which fill later writes through. fill may run again on the same card, since it adds
 * picture slots as needed and hides the spare ones.
 */
#include "game/mediation/MiruboNativeAdsObj.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "game/mediation/AdsContentsData.h"

namespace Mirubo::Mediation {

namespace {
using engine::GameObject;
using engine::Vec2;

constexpr engine::Color CARD = engine::Color::hex(0xFFF8EC);
constexpr engine::Color INK = engine::Color::hex(0x5A3B22);
constexpr engine::Color ACTION = engine::Color::hex(0x3E8E5E);
constexpr engine::Color ACTION_TEXT = engine::Color::hex(0xFFFFFF);

// `anchor` is a fraction of the parent and `at` the offset from that point, so {1, 1} with {-10,
// -10} puts AdChoices 10 units in from the top right corner.
engine::Image* image(GameObject* parent, const char* name, Vec2 at, Vec2 anchor, Vec2 size, engine::Color color = {1, 1, 1, 1}) {
    auto* o = GameObject::create(name, parent);
    engine::RectLayout::of(o).anchor(anchor, size, at);
    auto* img = o->addComponent<engine::Image>();
    img->color = color;
    img->preserveAspect = true;
    return img;
}

engine::Text* text(GameObject* parent, const char* name, Vec2 at, Vec2 anchor, Vec2 size, float fontSize,
                   engine::Color color, engine::TextAnchor align) {
    auto* o = GameObject::create(name, parent);
    engine::RectLayout::of(o).anchor(anchor, size, at);
    auto* t = o->addComponent<engine::Text>();
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = align;
    t->bold = true;
    return t;
}

/// A card that fills its parent: icon at the left, headline beside it, the call to
/// action under it; kind 2 adds a row of pictures between them.
GameObject* build(GameObject* parent, bool withPictures) {
    auto* root = GameObject::create(withPictures ? "NativeAdsObj2" : "NativeAdsObj", parent);
    engine::RectLayout::of(root).stretch();
    auto* card = root->addComponent<engine::Image>();
    card->color = CARD;
    // The pointers set below are plain ones, so the children have to live as long as this
    // component.
    auto* v = root->addComponent<MiruboNativeAdsObj>();
    v->IconRender = image(root, "Icon", {38, 0}, {0, 0.5f}, {56, 56});
    // With pictures the headline keeps to the top and the pictures sit left of the call to
    // action, so that neither covers the other.
    v->HeadlineTextRender = withPictures ? text(root, "Headline", {34, 24}, {0.5f, 0.5f}, {170, 36}, 14, INK,
                                                engine::TextAnchor::MiddleLeft)
                                         : text(root, "Headline", {24, 14}, {0.5f, 0.5f}, {150, 40}, 14, INK,
                                                engine::TextAnchor::MiddleLeft);
    v->AdChoicesRender = image(root, "AdChoices", {-10, -10}, {1, 1}, {14, 14});
    auto* action = image(root, "CallToAction", {-46, withPictures ? -28.0f : -22.0f}, {1, 0.5f}, {76, 26}, ACTION)->gameObject();
    // image() turns preserveAspect on for pictures, but this background has to fill its whole 76
    // by 26 box.
    action->getComponent<engine::Image>()->preserveAspect = false;
    v->CallToActionTextRender =
        text(action, "Txt", {0, 0}, {0.5f, 0.5f}, {76, 26}, 13, ACTION_TEXT, engine::TextAnchor::MiddleCenter);
    v->ImageRenderParent = GameObject::create("Images", root);
    // In kind 2, two slots of 30 with the spacing of 4 take 64 of the 96 units; kind 1 gets no
    // width, as its row is switched off below.
    engine::RectLayout::of(v->ImageRenderParent).anchor({0.5f, 0.5f}, {withPictures ? 96.0f : 0.0f, 34}, {-6, -24});
    auto* row = v->ImageRenderParent->addComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 4;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    v->ImageRender = image(v->ImageRenderParent, "Image", {0, 0}, {0.5f, 0.5f}, {30, 30});
    v->ImageRenderParent->setActive(withPictures);
    // The first slot is listed here so that fill counts it: with one picture it makes no copy.
    v->ImageRenderObjects.push_back(v->ImageRender);
    return root;
}
}  // namespace

void MiruboNativeAdsObj::registerTemplates(engine::PrefabRegistry& prefabs) {
    // The flag has to agree with templateFor, which gives TEMPLATE_1 for TYPE_1 and TEMPLATE_2
    // otherwise.
    prefabs.add(TEMPLATE_1, [](GameObject* parent) { return build(parent, false); });
    prefabs.add(TEMPLATE_2, [](GameObject* parent) { return build(parent, true); });
}

void MiruboNativeAdsObj::fill(const AdsContentsData& contents) {
    if (IconRender) IconRender->sprite = contents.Icon;
    if (AdChoicesRender) AdChoicesRender->sprite = contents.AdChoices;
    if (HeadlineTextRender) HeadlineTextRender->text = contents.HeadlineText;
    if (CallToActionTextRender) CallToActionTextRender->text = contents.CallToActionText;
    // Copies need the first slot for their size and the parent to hang from; the icon and texts
    // are already set by now.
    if (!ImageRender || !ImageRenderParent) return;
    // As many picture slots as pictures: copies of the first made on demand, extra ones hidden.
    while (ImageRenderObjects.size() < contents.Images.size()) {
        // The list's size serves as the next number: with only the first slot there and three
        // pictures, Image1 and Image2 are made.
        auto* o = GameObject::create("Image" + std::to_string(ImageRenderObjects.size()), ImageRenderParent);
        engine::RectLayout::of(o).anchor({0.5f, 0.5f}, engine::RectLayout::of(ImageRender->gameObject()).sizeDelta);
        auto* img = o->addComponent<engine::Image>();
        img->preserveAspect = true;
        ImageRenderObjects.push_back(img);
    }
    // Goes over the slots, not the pictures, so that after three pictures an advertisement with
    // one clears and hides the other two; with none, the first is hidden too.
    for (std::size_t i = 0; i < ImageRenderObjects.size(); ++i) {
        engine::Image* img = ImageRenderObjects[i];
        const bool used = i < contents.Images.size();
        img->sprite = used ? contents.Images[i] : nullptr;
        img->gameObject()->setActive(used);
    }
}

void MiruboNativeAdsObj::dumpFields(nlohmann::json& out) const {
    out["headline"] = HeadlineTextRender ? HeadlineTextRender->text : "";
    out["callToAction"] = CallToActionTextRender ? CallToActionTextRender->text : "";
    out["icon"] = IconRender && IconRender->sprite != nullptr;
    // Slots hidden by fill stay in the list, so they are left out of the count.
    int images = 0;
    for (auto* img : ImageRenderObjects)
        if (img->sprite && img->gameObject()->activeSelf()) ++images;
    out["images"] = images;
}

}  // namespace Mirubo::Mediation
