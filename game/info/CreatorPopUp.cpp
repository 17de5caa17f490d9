/*
 * Builds the credits popup as a prefab and runs its life from opening to removal. registerTemplate
 * has to come before CreateAndShow, which instantiates the template by its path and records the
 * popup in intc_. start plays the opening, Close the closing, and finishClosing then runs the
 * caller's action and destroys the object; onDisable frees intc_ for the next popup.
 */
#include "game/info/CreatorPopUp.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"
#include "game/dialog/AndroidBackBtn.h"
#include "game/dialog/DialogOpenCloseController.h"
#include "game/lang/GameStrings.h"
#include "game/lang/langFontSettngLoader.h"
#include "game/scenes/UiBuilder.h"

namespace {
constexpr engine::Color BACKDROP{0.16f, 0.10f, 0.06f, 0.45f};
constexpr engine::Vec2 WINDOW{320, 400};
}  // namespace

struct CreatorPopUpTemplate {
    static engine::Text* credit(engine::GameObject* window, const char* name, float y) {
        engine::Text* t = UiBuilder::label(window, name, "", 20, UiBuilder::TEXT_ON_LIGHT, {0, y}, {270, 72});
        t->gameObject()->addComponent<Mirubo::lang::langFontSettngLoader>();
        return t;
    }

    static engine::GameObject* build(engine::GameObject* parent) {
        auto* root = UiBuilder::panel(parent, "CreatorPopUp");
        auto* backdrop = engine::GameObject::create("Backdrop", root);
        engine::RectLayout::of(backdrop).stretch();
        backdrop->addComponent<engine::Image>()->color = BACKDROP;

        auto* window = engine::GameObject::create("Window", root);
        engine::RectLayout::of(window).anchor({0.5f, 0.5f}, WINDOW);
        UiBuilder::image(window, "Frame", "UI/PanelFrame", {0, 0}, WINDOW);
        // The heading is the last entry of the info screen's title list, so that list must not be
        // empty and its last entry must stay the one for the credits.
        UiBuilder::localLabel(window, "Title", GameStrings::INFO_SCENE_TITLES().stringLoaders.back()->meta.Id, 26,
                              UiBuilder::TEXT_ON_LIGHT, {0, 150}, {220, 44}, true);
        UiBuilder::image(window, "Icon", "UI/Icons/Credits", {0, 104}, {40, 40})->raycastTarget = false;

        auto* popup = root->addComponent<CreatorPopUp>();
        popup->MiruboTxt = credit(window, "MiruboTxt", 40);
        popup->TavorinTxt = credit(window, "TavorinTxt", -40);
        popup->QuilAnimationTxt = credit(window, "QuilAnimationTxt", -120);
        popup->CloseBtn = UiBuilder::button(window, "CloseBtn", "UI/CloseButton", "", {130, 180}, {44, 44});

        auto* controller = DialogOpenCloseController::AddPopupMotion(root);
        popup->Anim = controller;
        // fillLabels writes through all three label pointers without a test, so it has to follow
        // their assignment above.
        popup->fillLabels();
        return root;
    }
};

void CreatorPopUp::registerTemplate(engine::PrefabRegistry& prefabs) {
    prefabs.add(TEMPLATE_PATH, CreatorPopUpTemplate::build);
}

CreatorPopUp* CreatorPopUp::CreateAndShow(engine::GameObject* Parent) { return CreateAndShow(Parent, nullptr); }

CreatorPopUp* CreatorPopUp::CreateAndShow(engine::GameObject* Parent, std::function<void()> CloseCallBack) {
    // intc_ stays set until the popup is disabled, so a request made during the closing motion is
    // ignored as well.
    if (intc_) return nullptr;
    if (!Parent) {
        engine::Log::warning("the credits have no screen to open on");
        return nullptr;
    }
    engine::GameObject* root = Parent->context().prefabs().instantiate(TEMPLATE_PATH, Parent);
    auto* popup = root->getComponent<CreatorPopUp>();
    popup->SetUp(std::move(CloseCallBack));
    intc_ = popup;
    return popup;
}

void CreatorPopUp::fillLabels() {
    MiruboTxt->text = GameStrings::CREATORS::MIRUBO().load();
    TavorinTxt->text = GameStrings::CREATORS::TAVORIN().load();
    QuilAnimationTxt->text = GameStrings::CREATORS::QUIL_ANIMATION().load();
}

void CreatorPopUp::onEnable() { AndroidBackBtn::Add(this); }

void CreatorPopUp::onDisable() {
    AndroidBackBtn::Remove(this);
    // The comparison keeps a popup that is not the recorded one from clearing the record of the
    // one that is.
    if (intc_.get() == this) intc_.reset();
}

void CreatorPopUp::start() {
    // The close button gets its listener in the callback handed to Open, so taps before that do
    // nothing. The back key is registered earlier, in onEnable, and does not wait for it.
    Anim->Open([this] { CloseBtn->onClick.add([this] { Close(); }); });
}

void CreatorPopUp::Close() {
    if (IsClosedDialog) return;
    // Set before the sound and the motion, so a second tap or a back press meanwhile cannot play
    // the sound again or run finishClosing twice.
    IsClosedDialog = true;
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::CLICK_BTN());
    Anim->Close([this] { finishClosing(); });
}

void CreatorPopUp::finishClosing() {
    // The action is moved to a local first, and the member is nulled because a moved-from
    // std::function has no specified content. It runs before destroy, while this popup still
    // exists and is normally still held in intc_.
    if (auto callback = std::move(CloseCallBack)) {
        CloseCallBack = nullptr;
        callback();
    }
    gameObject()->destroy();
}

void CreatorPopUp::dumpFields(nlohmann::json& out) const {
    out["IsClosedDialog"] = IsClosedDialog;
    out["credits"] = {MiruboTxt ? MiruboTxt->text : "", TavorinTxt ? TavorinTxt->text : "",
                      QuilAnimationTxt ? QuilAnimationTxt->text : ""};
}
