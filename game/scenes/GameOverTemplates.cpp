/*
 * Builds the end-of-game pieces in code: two popup builders registered by path with the prefab
 * registry, and a banner, an item badge and particle bursts made directly for the caller. Both
 * popups start from the same backdrop and frame, store their widgets in the fields of their
 * component and then get the shared popup motion. The banner's animator calls back into its
 * component through named clip events, so the names in the clip and in the wiring must match.
 */
#include "game/scenes/GameOverTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/core/Context.h"
#include "engine/core/Prefab.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TextAnchor.h"
#include "game/dialog/DialogOpenCloseController.h"
#include "game/gameplay/CanNotSetBlockDialog.h"
#include "game/gameplay/CanNotSetBlockWall.h"
#include "game/gameplay/ChangeBlockEffect.h"
#include "game/gameplay/GameSceneMenuDialog.h"
#include "game/gameplay/ItemCounter.h"
#include "game/lang/GameStrings.h"
#include "game/scenes/SettingsPopup.h"
#include "game/scenes/UiBuilder.h"

using namespace Assets::Scripts::GameSean;

namespace GameOverTemplates {

namespace {
using engine::GameObject;
using engine::Vec2;
namespace tween = engine::tween;

constexpr engine::Color BACKDROP{0.16f, 0.10f, 0.06f, 0.45f};
/// The banner's resting height and where it waits above the screen (layout units).
constexpr float BANNER_Y = 60, BANNER_HIDDEN_Y = 460;
// Seconds for the fall, the rest and the rise. The open clip's length and event times are sums of
// these, so changing one moves the events along with the motion.
constexpr float BANNER_DROP = 0.45f, BANNER_HOLD = 1.0f, BANNER_RISE = 0.3f;
/// Bursts draw over the pieces.
constexpr int EFFECT_SORTING_ORDER = 300;

/// A popup's backdrop and window frame under a new root; the window is returned.
GameObject* popupFrame(GameObject* parent, const std::string& name, Vec2 size, GameObject*& root) {
    // There are two results: the root, handed back through the reference, carries the dialog
    // component and the motion, while the returned window is the parent for the contents.
    root = GameObject::create(name, parent);
    engine::RectLayout::of(root).stretch();
    auto* backdrop = UiBuilder::panel(root, "Backdrop");
    backdrop->addComponent<engine::Image>()->color = BACKDROP;
    GameObject* window = UiBuilder::image(root, "Window", "UI/Dialog/Frame", {0, 0}, size)->gameObject();
    return window;
}

// The text is 12 units narrower than the button, which leaves 6 free at each end: 208 wide on a
// button of 220.
engine::Text* buttonLabel(engine::Button* b, Vec2 size) {
    return UiBuilder::label(b->gameObject(), "Txt", "", 18, UiBuilder::TEXT_ON_DARK, {0, 2}, {size.x - 12, size.y}, true);
}

GameObject* buildGameOverDialog(GameObject* parent) {
    GameObject* root = nullptr;
    GameObject* window = popupFrame(parent, "CanNotSetBlockDialog", {300, 330}, root);
    auto* d = root->addComponent<CanNotSetBlockDialog>();
    d->MainTitleTxt = UiBuilder::label(window, "MainTitleTxt", "", 22, UiBuilder::TEXT_ON_LIGHT, {0, 120}, {252, 34}, true);
    // The item's picture is a button too, with the badge on it.
    d->UseItemBtn2 = UiBuilder::button(window, "UseItemBtn2", "UI/ItemChange", "", {0, 35}, {110, 110});
    // The size passed must stay equal to the button's 110, because the badge's corner is worked
    // out from it.
    d->Counter = itemCounter(d->UseItemBtn2->gameObject(), 110);
    const Vec2 wide{220, 48};
    d->UseItemBtn = UiBuilder::button(window, "UseItemBtn", "UI/Button/Accent", "", {0, -62}, wide);
    // The button is made with an empty text and gets a separate label, so that the dialog holds a
    // pointer to the text and can fill it in later.
    d->UseItemBtnTxt = buttonLabel(d->UseItemBtn, wide);
    d->CloseBtn = UiBuilder::button(window, "CloseBtn", "UI/Button/Secondary", "", {0, -120}, {160, 44});
    d->CloseText = buttonLabel(d->CloseBtn, {160, 44});
    d->Anim = DialogOpenCloseController::AddPopupMotion(root);
    return root;
}

GameObject* buildMenu(GameObject* parent) {
    GameObject* root = nullptr;
    GameObject* window = popupFrame(parent, "GameSceneMenuDialog", {300, 290}, root);
    auto* m = root->addComponent<GameSceneMenuDialog>();
    // The array tells its buttons apart by index: 0 is the close button, 1 is home and 2 is
    // replay. Reordering them would attach the wrong action to a button.
    m->StateBtns[0] = UiBuilder::button(window, "CloseBtn", "UI/CloseButton", "", {128, 123}, {44, 44});
    const Vec2 wide{220, 50};
    // Makes one wide button at height `y` and writes its label straight into the menu field passed
    // by reference. The icon covers x from -99 to -69 and the label, 160 wide around 16, starts at
    // -64, so the two don't touch. The icon takes no raycasts, which leaves the press to the
    // button.
    auto row = [&](const char* name, const char* icon, float y, engine::Text*& label) {
        engine::Button* b = UiBuilder::button(window, name, "UI/Button/Accent", "", {0, y}, wide);
        UiBuilder::image(b->gameObject(), "Icon", icon, {-84, 2}, {30, 30})->raycastTarget = false;
        label = UiBuilder::label(b->gameObject(), "Txt", "", 18, UiBuilder::TEXT_ON_DARK, {16, 2}, {160, 50}, true);
        return b;
    };
    m->StateBtns[1] = row("GoHomeBtn", "UI/Icons/Home", 70, m->GoHomeTxt);
    m->StateBtns[2] = row("ReplayBtn", "UI/Icons/Replay", 5, m->ReplayTxt);
    engine::Text* soundLabel = nullptr;
    m->SoundsBtn = UiBuilder::button(window, "SoundsBtn", "UI/Button/Light", "", {0, -60}, wide);
    soundLabel = UiBuilder::label(m->SoundsBtn->gameObject(), "SoundsTxt", "", 18, UiBuilder::TEXT_ON_LIGHT, {0, 2}, {200, 50}, true);
    m->SoundsTxt = soundLabel;
    m->SettingsBtn = UiBuilder::iconButton(window, "SettingsBtn", "UI/Button/Light", "UI/Icons/SoundOn", {-128, 123},
                                           {44, 44}, {26, 26});
    // The settings open beside the menu, under the same parent, or inside the menu when it has no
    // parent. `root` is held as a plain pointer, so this callback must not be kept beyond the life
    // of the menu.
    m->OpenSettings = [root] { SettingsPopup::open(root->parent() ? root->parent() : root); };
    // A card of its own under the window, clear of the menu's buttons and frame.
    m->NativeAdsParent = GameObject::create("NativeAdsParent", window);
    // The window is 290 high, so its lower edge is at -145. The card, 100 high around -208, ends
    // at -158 and leaves a gap of 13; a taller window needs a lower card.
    engine::RectLayout::of(m->NativeAdsParent).anchor({0.5f, 0.5f}, {260, 100}, {0, -208});
    m->Anim = DialogOpenCloseController::AddPopupMotion(root);
    return root;
}

// Two states: Hidden keeps the banner at its waiting height, and Open plays the whole visit. The
// trigger leads from Hidden to Open, and Open passes on to Hidden when it ends, so the banner is
// ready for the next trigger.
std::shared_ptr<const engine::anim::AnimatorController> bannerMotion() {
    using engine::anim::AnimationClip;
    // Changes y alone, so the x and z given by the layout survive.
    auto place = [](GameObject& o, float y) {
        engine::Vec3 p = o.transform().localPosition();
        o.transform().setLocalPosition({p.x, y, p.z});
    };
    AnimationClip hidden{[place](tween::Sequence&, GameObject& o) { place(o, BANNER_HIDDEN_Y); }};
    AnimationClip open{[place](tween::Sequence& s, GameObject& o) {
                           // The fall has to begin above the screen wherever the banner stands,
                           // since `banner` lays it out at its resting height.
                           place(o, BANNER_HIDDEN_Y);
                           // Both moves reuse this x and z, which keeps the path vertical.
                           engine::Vec3 p = o.transform().localPosition();
                           s.append(tween::localMove(o.transform(), {p.x, BANNER_Y, p.z}, BANNER_DROP).setEase(tween::Ease::OutBack));
                           s.appendInterval(BANNER_HOLD);
                           s.append(tween::localMove(o.transform(), {p.x, BANNER_HIDDEN_Y, p.z}, BANNER_RISE).setEase(tween::Ease::InQuad));
                       },
                       BANNER_DROP + BANNER_HOLD + BANNER_RISE};
    // The first event comes as the banner lands, at 0.45 s, the second at 0.45 + 1.0 + 0.3 = 1.75
    // s, the full length of the clip. These strings must equal the ones given to setOperation in
    // `banner`, or the component's methods won't be reached.
    open.events.add(BANNER_DROP, "FinishOpenAnim");
    open.events.add(BANNER_DROP + BANNER_HOLD + BANNER_RISE, "FinishCloseAnim");
    auto c = std::make_shared<engine::anim::AnimatorController>();
    c->addState("Hidden", hidden).addState("Open", open).setDefaultState("Hidden");
    c->addTransition(CanNotSetBlockWall::OPEN_TRIGGER, "Open", "Hidden");
    c->setNextState("Open", "Hidden");
    return c;
}

engine::ParticleEmitter* burst(GameObject* root, const std::string& name, engine::Vec3 at, const std::string& sprite, int count,
                               engine::ParticleEmitter::Range speed, engine::Color from, engine::Color to) {
    auto* o = GameObject::create(name, root);
    o->transform().setLocalPosition(at);
    auto* e = o->addComponent<engine::ParticleEmitter>();
    e->playOnAwake = false;
    e->looping = false;
    e->duration = 0.1f;
    e->rateOverTime = 0;
    e->bursts = {{0, count}};
    e->startLifetime = {0.45f, 0.8f};
    e->startSpeed = speed;
    e->spreadAngle = 360;
    e->shapeSize = {0.5f, 0.5f};
    e->gravity = {0, -2.5f};
    e->startSize = {0.12f, 0.3f};
    e->startRotation = {0, 360};
    e->angularVelocity = {-240, 240};
    e->startColor = from;
    e->endColor = to;
    e->sprites = {o->context().resources().load<engine::Sprite>(sprite)};
    e->sortingOrder = EFFECT_SORTING_ORDER;
    return e;
}
}  // namespace

// Hands over the builder functions without calling them, so no dialog is made here. The paths are
// the components' own constants, which the board screen also lists for its early preparation.
void registerTemplates(engine::PrefabRegistry& prefabs) {
    prefabs.add(CanNotSetBlockDialog::TEMPLATE_PATH, buildGameOverDialog);
    prefabs.add(GameSceneMenuDialog::TEMPLATE_PATH, buildMenu);
}

CanNotSetBlockWall* banner(GameObject* canvas) {
    auto* o = GameObject::create("CanNotSetBlockWall", canvas);
    engine::RectLayout::of(o).anchor({0.5f, 0.5f}, {340, 96}, {0, BANNER_Y});
    // The banner's two pictures take no raycasts, so they don't catch presses meant for what lies
    // beneath them.
    o->addComponent<engine::Image>(o->context().resources().load<engine::Sprite>("UI/CanNotSetBlockWall"))->raycastTarget = false;
    UiBuilder::image(o, "Cat", "UI/CanNotSetBlockWallCat", {0, 62}, {104, 84})->raycastTarget = false;
    auto* w = o->addComponent<CanNotSetBlockWall>();
    w->Txt = UiBuilder::localLabel(o, "Txt", GameStrings::CAN_NOT_SET_BLOCK_WALL().meta.Id, 24, UiBuilder::TEXT_ON_DARK, {0, 4},
                                   {300, 60}, true);
    // The component and the animator refer to each other: `Anim` lets the component run the
    // motion, and the operations bring the clip's events back to it. Both sit on the same object,
    // which is why the callbacks can hold `w` as a plain pointer.
    auto* animator = o->addComponent<engine::anim::Animator>(bannerMotion());
    w->Anim = animator;
    animator->setOperation("FinishOpenAnim", *w, [w] { w->FinishOpenAnim(); });
    animator->setOperation("FinishCloseAnim", *w, [w] { w->FinishCloseAnim(); });
    // Switched off last, once the texts, the animator and the operations are in place; the caller
    // receives an inactive object.
    o->setActive(false);
    return w;
}

ItemCounter* itemCounter(GameObject* button, float buttonSize) {
    // The badge's centre lies 8 units in from the button's top right corner: a button of 64 gives
    // 24, one of 110 gives 47. The number badge is 26 wide, so it reaches 13 further and stands 5
    // units out over the edge in both cases.
    const float corner = buttonSize / 2 - 8;
    auto* c = button->addComponent<ItemCounter>();
    c->numberBacth = UiBuilder::image(button, "NumberBadge", "UI/ItemCountBadge", {corner, corner}, {26, 26})->gameObject();
    c->textNumber = UiBuilder::label(button, "Number", "", 15, UiBuilder::TEXT_ON_DARK, {corner, corner + 1}, {26, 26}, true);
    c->movieBacth = UiBuilder::image(button, "MovieBadge", "UI/MovieBadge", {corner - 2, corner}, {32, 26})->gameObject();
    // The badges cover part of the button, so their pictures leave the press to it.
    for (GameObject* o : {c->numberBacth, c->movieBacth}) o->getComponent<engine::Image>()->raycastTarget = false;
    // Zero is a starting state, as the real count isn't known here. The call comes after the badge
    // and text fields are filled.
    c->showNumber(0);
    return c;
}

// `Objs` gets two emitters for each slot, in slot order: slot i has its burst at 2i and its chips
// at 2i + 1, so slot 1 has 2 and 3. Keep the pairs together if an effect is added, since the
// position in the list is what ties an emitter to its slot.
ChangeBlockEffect* changeEffect(GameObject* root, const std::array<engine::Vec3, 3>& slots) {
    auto* o = GameObject::create("ChangeBlockEffect", root);
    auto* effect = o->addComponent<ChangeBlockEffect>();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::string n = std::to_string(i);
        // Both end colours have alpha 0, so the particles fade out instead of vanishing at the end
        // of their lives.
        effect->Objs.push_back(burst(o, "Burst" + n, slots[i], "Effects/Burst", 14, {1.5f, 3.2f}, engine::Color::hex(0xFFE08A),
                                     {1, 0.85f, 0.5f, 0}));
        effect->Objs.push_back(burst(o, "Chips" + n, slots[i], "Effects/WoodChip", 10, {1.0f, 2.4f}, engine::Color::white(),
                                     {1, 1, 1, 0}));
    }
    return effect;
}

}  // namespace GameOverTemplates
