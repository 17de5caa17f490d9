/*
 * Builds the three popups of the collection in code and registers each builder under its popup's
 * template path. A builder starts from popupRoot, adds the popup's component and stores the parts
 * it creates in that component's fields. The cat page and the completion dialog use the shared
 * popup motion, while the new-cat announcement has an animator of its own whose events call back
 * into NewCatPopup. The child names given here are also the paths by which that motion finds its
 * targets, so the two must change together.
 */
#include "game/collection/CollectionTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextAnchor.h"
#include "game/collection/CatAttributes.h"
#include "game/collection/CatDetailPopup.h"
#include "game/collection/CharaCompleteDialog.h"
#include "game/collection/NewCatPopup.h"
#include "game/dialog/DialogOpenCloseController.h"
#include "game/dialog/GroupAlpha.h"
#include "game/dialog/PopupMotion.h"
#include "game/lang/GameStrings.h"
#include "game/lang/langFontSettngLoader.h"
#include "game/scenes/UiBuilder.h"

namespace CollectionTemplates {

namespace {

namespace tween = engine::tween;
using engine::GameObject;
using engine::anim::AnimationClip;

// A dark brown at 45 percent opacity, so the screen beneath stays visible.
constexpr engine::Color BACKDROP{0.16f, 0.10f, 0.06f, 0.45f};
/// Seconds into the announcement's opening: the card grows in, the cat pops up, the
/// garden cheers, and the close button takes presses.
constexpr float CAT_POP_AT = 0.2f, CAT_POP_SECONDS = 0.3f, CHEER_AT = 0.45f, OPENED_AT = 0.7f;
// One whole breath of the glow, out and back; the looping clip is this long.
constexpr float GLOW_PULSE_SECONDS = 1.2f;

/// The root of a popup: stretched over its parent, a dimming backdrop that takes every
/// tap beneath, and the window with its frame.
GameObject* popupRoot(GameObject* parent, const char* name, engine::Vec2 windowSize, GameObject** window) {
    GameObject* root = UiBuilder::panel(parent, name);
    // Created before the window, so that it lies behind it.
    auto* backdrop = GameObject::create("Backdrop", root);
    engine::RectLayout::of(backdrop).stretch();
    backdrop->addComponent<engine::Image>()->color = BACKDROP;
    *window = GameObject::create("Window", root);
    // The window is centred, and the builders place their parts from its centre. In the 320 x 470
    // cat page the edges are at 160 and 235, so the 44-unit close button at {128, 203} ends at 150
    // and 225, 10 units inside the top right corner.
    engine::RectLayout::of(*window).anchor({0.5f, 0.5f}, windowSize);
    UiBuilder::image(*window, "Frame", "UI/PanelFrame", {0, 0}, windowSize);
    return root;
}

/// A label in the player's language font, drawn as written (names may hold any character).
engine::Text* plainLabel(GameObject* parent, const char* name, float fontSize, engine::Vec2 position, engine::Vec2 size,
                         bool bold) {
    // Starts empty: CatDetailPopup::Fill and CharaCompleteDialog::Show write their texts after the
    // template is built.
    engine::Text* t = UiBuilder::label(parent, name, "", fontSize, UiBuilder::TEXT_ON_LIGHT, position, size, bold);
    t->richText = false;
    t->gameObject()->addComponent<Mirubo::lang::langFontSettngLoader>();
    return t;
}

// A square box for a cat's picture. The sprite keeps its proportions inside the box, and the box
// takes no taps.
engine::Image* picture(GameObject* parent, const char* name, engine::Vec2 position, float side) {
    auto* o = GameObject::create(name, parent);
    engine::RectLayout::of(o).anchor({0.5f, 0.5f}, {side, side}, position);
    auto* image = o->addComponent<engine::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// Builds the page that CatDetailPopup::CreateAndShow instantiates and then fills. The texts are
// left empty and the picture unset, because the template does not know which cat it will show.
GameObject* buildDetailPopup(GameObject* parent) {
    GameObject* window = nullptr;
    GameObject* root = popupRoot(parent, "CatDetailPopup", {320, 470}, &window);
    auto* popup = root->addComponent<CatDetailPopup>();
    // Where the game's dialogs put their single button, so the close sits under the same thumb.
    popup->buttonClose = UiBuilder::button(window, "CloseButton", "UI/CloseButton", "", {128, 203}, {44, 44});
    // Made before the picture and with the same centre, so the cat lies on top of it.
    UiBuilder::image(window, "PictureBacking", "UI/CatButton", {0, 105}, {176, 176})->raycastTarget = false;
    popup->imageCat = picture(window, "Picture", {0, 105}, PAGE_PICTURE);
    popup->textName = plainLabel(window, "Name", 24, {0, -8}, {NAME_WIDTH, 36}, true);
    popup->textDescription = plainLabel(window, "Description", 16, {0, -90}, {DESCRIPTION_WIDTH, 120}, false);
    popup->textDescription->alignment = engine::TextAnchor::UpperCenter;
    popup->buttonShare = UiBuilder::iconButton(window, "ShareButton", "UI/Button/Accent", "UI/Icons/Share", {0, -190},
                                               {150, 52}, {32, 32});
    engine::Resources& res = root->context().resources();
    // Collects the pictures numbered 1, 2, 3 and so on up to the first number that does not exist,
    // which keeps entry id - 1 equal to cat id. A gap ends the list: with 1, 2 and 4 present only
    // two are stored, and Fill gets cat 4 through CatsForUISprite.
    for (int id = 1;; ++id) {
        const std::string path = std::string("UI/Cats/") + std::to_string(id);
        if (!res.exists(path)) break;
        popup->spriteCats.push_back(res.load<engine::Sprite>(path));
    }
    popup->Anim = DialogOpenCloseController::AddPopupMotion(root);
    return root;
}

/// The announcement's motion: hidden until "NewCat_Open"; the card grows in, then the cat
/// pops up inside its glow; while shown the glow breathes; "NewCat_Close" shrinks it away.
std::shared_ptr<const engine::anim::AnimatorController> newCatMotion() {
    // The starting pose, shared by the hidden clip and the start of the opening: fully
    // transparent, the window at 0.6 of its size, the cat and the glow at zero.
    auto hide = [](GameObject& o) {
        if (auto* g = o.getComponent<GroupAlpha>()) g->setAlpha(0);
        o.findChild("Window")->transform().setLocalScale(0.6f);
        o.findChild("Window/Cat")->transform().setLocalScale(0.0f);
        o.findChild("Window/Glow")->transform().setLocalScale(0.0f);
    };
    AnimationClip hidden{[hide](tween::Sequence&, GameObject& o) { hide(o); }};
    AnimationClip open{[hide](tween::Sequence& s, GameObject& o) {
                           // Posed again here, so the tweens below start from the same values
                           // whichever state came before.
                           hide(o);
                           GroupAlpha* g = o.getComponent<GroupAlpha>();
                           // The window grows from 0.6 to 1 while the fade joined to it runs from
                           // 0 to 1 over the same time.
                           s.append(tween::scale(o.findChild("Window")->transform(), 1.0f, PopupMotion::OPEN_SECONDS)
                                        .setEase(tween::Ease::OutBack));
                           s.join(tween::to<float>([g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, 1,
                                                   PopupMotion::OPEN_SECONDS)
                                      .link(*g));
                           // Inserted at a fixed time instead of appended, so it does not wait for
                           // the window's growth. The cat pops up from 0.2 to 0.5 seconds; the
                           // glow starts with it and takes 0.1 longer, to 0.6, still inside the
                           // clip's 0.7.
                           s.insert(CAT_POP_AT, tween::scale(o.findChild("Window/Cat")->transform(), 1.0f, CAT_POP_SECONDS)
                                                    .setEase(tween::Ease::OutBack));
                           s.insert(CAT_POP_AT, tween::scale(o.findChild("Window/Glow")->transform(), 1.0f,
                                                             CAT_POP_SECONDS + 0.1f)
                                                    .setEase(tween::Ease::OutQuad));
                       },
                       OPENED_AT};
    // These names link the motion to the popup: buildNewCatPopup gives each one a method to call.
    // The cheer falls at 0.45, just before the cat reaches full size, and the opened event falls
    // at the clip's very end.
    open.events.add(CAT_POP_AT, NewCatPopup::POP_EVENT);
    open.events.add(CHEER_AT, NewCatPopup::CHEER_EVENT);
    open.events.add(OPENED_AT, NewCatPopup::OPENED_EVENT);
    AnimationClip shown{[](tween::Sequence& s, GameObject& o) {
                            engine::Transform& glow = o.findChild("Window/Glow")->transform();
                            // Grows to 1.08 in 0.6 seconds and returns to 1 in another 0.6. The
                            // opening also leaves the glow at 1, so neither the first breath nor
                            // the loop starts with a jump.
                            s.append(tween::scale(glow, 1.08f, GLOW_PULSE_SECONDS / 2).setEase(tween::Ease::InOutQuad));
                            s.append(tween::scale(glow, 1.0f, GLOW_PULSE_SECONDS / 2).setEase(tween::Ease::InOutQuad));
                        },
                        GLOW_PULSE_SECONDS, true};
    AnimationClip close{[](tween::Sequence& s, GameObject& o) {
                            GroupAlpha* g = o.getComponent<GroupAlpha>();
                            // Only the window is scaled; the cat and the glow are its children and
                            // shrink with it.
                            s.append(tween::scale(o.findChild("Window")->transform(), 0.8f, PopupMotion::CLOSE_SECONDS)
                                         .setEase(tween::Ease::InQuad));
                            s.join(tween::to<float>([g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, 0,
                                                    PopupMotion::CLOSE_SECONDS)
                                       .link(*g));
                        },
                        PopupMotion::CLOSE_SECONDS};
    // Falls at the end of the clip, when the fade is due to reach 0, so OnFinishClose is not
    // called while the card is still fading.
    close.events.add(PopupMotion::CLOSE_SECONDS, NewCatPopup::CLOSED_EVENT);

    auto c = std::make_shared<engine::anim::AnimatorController>();
    c->addState("Hidden", hidden).addState("Open", open).addState("Shown", shown).addState("Close", close);
    // Closed plays the same clip as Hidden but is a state of its own, entered after a closing.
    c->addState("Closed", hidden).setDefaultState("Hidden");
    // The order is trigger, target, source. Opening is possible from Hidden and from Closed, but
    // closing only from Shown, which is entered when the opening clip has ended.
    c->addTransition(NewCatPopup::OPEN_TRIGGER, "Open", "Hidden");
    c->addTransition(NewCatPopup::OPEN_TRIGGER, "Open", "Closed");
    c->addTransition(NewCatPopup::CLOSE_TRIGGER, "Close", "Shown");
    // These two steps need no trigger: each state passes on to the next when its clip is over.
    c->setNextState("Open", "Shown").setNextState("Close", "Closed");
    return c;
}

// Builds the announcement and wires it both ways: the popup gets the animator through Anim, and
// the animator's events call the popup's methods.
GameObject* buildNewCatPopup(GameObject* parent) {
    GameObject* window = nullptr;
    GameObject* root = popupRoot(parent, "NewCatPopup", {320, 380}, &window);
    auto* popup = root->addComponent<NewCatPopup>();
    popup->textTitle = plainLabel(window, "Title", 26, {0, 150}, {280, 44}, true);
    // Made before the cat, so that it shines from behind it. newCatMotion looks up both by name.
    UiBuilder::image(window, "Glow", "GameScean/NewCatGlow", {0, 55}, {200, 200})->raycastTarget = false;
    // Name, offset from the window's centre and side of each sparkle. The motion does not move
    // them singly; as children of the window they grow and shrink with it.
    for (auto [name, at, side] : {std::tuple{"Sparkle1", engine::Vec2{-96, 112}, 26.0f},
                                  std::tuple{"Sparkle2", engine::Vec2{100, 88}, 20.0f},
                                  std::tuple{"Sparkle3", engine::Vec2{-92, -6}, 18.0f},
                                  std::tuple{"Sparkle4", engine::Vec2{94, 4}, 24.0f}})
        UiBuilder::image(window, name, "GameScean/NewCatSparkle", at, {side, side})->raycastTarget = false;
    popup->imageCat = picture(window, "Cat", {0, 55}, NEW_CAT_PICTURE);
    popup->textName = plainLabel(window, "Name", 22, {0, -62}, {NAME_WIDTH, 34}, true);
    // Where the game's dialogs put their single button, so the close sits under the same thumb.
    popup->buttonClose = UiBuilder::button(window, "CloseButton", "UI/Button/Accent", " ", {0, -120}, {160, 52});
    // The button was made with a blank label; its text component is fetched here so that the
    // localized word can take its place.
    engine::Text* closeLabel = popup->buttonClose->gameObject()->getComponentInChildren<engine::Text>();
    UiBuilder::localize(closeLabel, GameStrings::CLOSE().meta.Id);

    // The motion fades the popup through this component, so it has to exist before the animator is
    // added.
    root->addComponent<GroupAlpha>();
    // Last, so that its first state hides everything built above.
    auto* animator = root->addComponent<engine::anim::Animator>(newCatMotion());
    popup->Anim = animator;
    // Each name must be one that newCatMotion adds to a clip, or its method is not called by the
    // motion.
    animator->setOperation(NewCatPopup::POP_EVENT, *popup, [popup] { popup->OnPop(); });
    animator->setOperation(NewCatPopup::CHEER_EVENT, *popup, [popup] { popup->OnCheer(); });
    animator->setOperation(NewCatPopup::OPENED_EVENT, *popup, [popup] { popup->OnFinishOpen(); });
    animator->setOperation(NewCatPopup::CLOSED_EVENT, *popup, [popup] { popup->OnFinishClose(); });
    return root;
}

// Builds the completion dialog. The heading, the trophy and the two cats are fixed here, while the
// main title stays empty until CharaCompleteDialog::Show sets it.
GameObject* buildCompleteDialog(GameObject* parent) {
    GameObject* window = nullptr;
    GameObject* root = popupRoot(parent, "CharaCompleteDialog", {320, 400}, &window);
    auto* dialog = root->addComponent<CharaCompleteDialog>();
    UiBuilder::image(window, "Trophy", "UI/Trophy", {0, 100}, {120, 120})->raycastTarget = false;
    // Cats 1 and 2 stand on either side of the trophy; the last value of each tuple is the id that
    // completes the picture's path.
    for (auto [name, at, id] : {std::tuple{"Cat1", engine::Vec2{-110, 40}, 1}, std::tuple{"Cat2", engine::Vec2{110, 40}, 2}}) {
        engine::Image* cat = picture(window, name, at, 64);
        cat->sprite = root->context().resources().load<engine::Sprite>(std::string("UI/Cats/") + std::to_string(id));
    }
    UiBuilder::localLabel(window, "Heading", GameStrings::CONGRATULATIONS().meta.Id, 26, UiBuilder::TEXT_ON_LIGHT,
                          {0, 165}, {280, 40}, true);
    dialog->MainTitleTxt = plainLabel(window, "MainTitle", 18, {0, -35}, {270, 100}, false);
    // Both buttons are 122 wide and centred 70 to either side, so they reach to -9 and 9 and leave
    // a gap of 18 between them.
    dialog->ShareBtn = UiBuilder::iconButton(window, "ShareButton", "UI/Button/Accent", "UI/Icons/Share", {-70, -145},
                                             {122, 52}, {32, 32});
    dialog->CloseBtn = UiBuilder::button(window, "CloseButton", "UI/Button/Secondary", " ", {70, -145}, {122, 52});
    UiBuilder::localize(dialog->CloseBtn->gameObject()->getComponentInChildren<engine::Text>(), GameStrings::CLOSE().meta.Id);
    dialog->Anim = DialogOpenCloseController::AddPopupMotion(root);
    return root;
}

}  // namespace

// Has to run before any of the three popups is shown, since they are instantiated by these paths.
void registerTemplates(engine::Context& ctx) {
    CatAttributes::registerKind(ctx.resources());
    ctx.prefabs().add(CatDetailPopup::TEMPLATE_PATH, buildDetailPopup);
    ctx.prefabs().add(NewCatPopup::TEMPLATE_PATH, buildNewCatPopup);
    ctx.prefabs().add(CharaCompleteDialog::TEMPLATE_PATH, buildCompleteDialog);
}

}  // namespace CollectionTemplates
