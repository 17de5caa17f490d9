/*
 * Lays out the information screen and answers its buttons. build makes the widgets, gathers them
 * in Parts and moves these into the component. awake then names the canvas for dialogs, start sets
 * the titles and slides the panel in, and the buttons are connected from the opening's callback.
 * Once IsClosedDialog is set, the button handlers return without acting.
 */
#include "game/info/InfoScene.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/UrlOpener.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"
#include "game/dialog/AndroidBackBtn.h"
#include "game/dialog/Dialog.h"
#include "game/dialog/SlideLeftPanel.h"
#include "game/info/CreatorPopUp.h"
#include "game/info/OpenAddress.h"
#include "game/lang/GameStrings.h"
#include "game/persistence/ProgressManager.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/LanguageSelector.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/SceneFlow.h"
#include "game/scenes/UiBuilder.h"
#include "game/share/ShareManager.h"

namespace {
using S = GameDefine::SceneIndex;

constexpr float ROW_TOP = 132, ROW_STEP = 62;
constexpr engine::Vec2 ROW_SIZE{270, 54};

/// One heading with its button: a wide light button with the icon on the left and the heading on it.
engine::Button* row(engine::GameObject* panel, const char* name, const char* icon, int index, int textId,
                    std::vector<engine::Text*>& titles) {
    // Rows go down from 132 in steps of 62: index 0 sits at 132, index 1 at 70 and index 4 at
    // -116. With a row height of 54 this leaves a gap of 8.
    const float y = ROW_TOP - ROW_STEP * static_cast<float>(index);
    engine::Button* b = UiBuilder::button(panel, name, "UI/Button/Light", "", {0, y}, ROW_SIZE);
    // The icon's x is -270 / 2 + 32 = -103. It takes no raycasts, so a tap on it is left to the
    // button.
    UiBuilder::image(b->gameObject(), "Icon", icon, {-ROW_SIZE.x / 2 + 32, 2}, {34, 34})->raycastTarget = false;
    titles.push_back(UiBuilder::localLabel(b->gameObject(), "Title", textId, 21, UiBuilder::TEXT_ON_LIGHT, {18, 2},
                                           {ROW_SIZE.x - 80, ROW_SIZE.y}, true));
    return b;
}
}  // namespace

void InfoScene::build(engine::Context&) {
    SlideLeftPanel* slide = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::GameObject* root = SceneCommon::slidingScreen("SlidePanel", slide, &canvas);
    UiBuilder::localLabel(root, "Heading", GameStrings::SCENE_TITLES::INFO().meta.Id, 28, UiBuilder::TEXT_ON_LIGHT,
                          {0, 200}, {260, 48}, true);

    Parts p;
    p.mainCanvas = canvas;
    p.buttonTop = UiBuilder::button(root, "TopButton", "UI/CloseButton", "", {140, 250}, {44, 44});
    const auto& ids = GameStrings::INFO_SCENE_TITLES().stringLoaders;
    // A title list shorter than the five rows gives text id 0 for the rest instead of reading past
    // its end.
    auto id = [&](std::size_t i) { return i < ids.size() ? ids[i]->meta.Id : 0; };
    p.buttonInstruction = row(root, "InstructionButton", "UI/Icons/Tutorial", 0, id(0), p.textTitles);
    p.buttonEvaluate = row(root, "EvaluateButton", "UI/Icons/Review", 1, id(1), p.textTitles);
    p.buttonShare = row(root, "ShareButton", "UI/Icons/Share", 2, id(2), p.textTitles);
    p.buttonDescription = row(root, "DescriptionButton", "UI/Icons/Info", 3, id(3), p.textTitles);
    p.buttonCreators = row(root, "CreatorsButton", "UI/Icons/Credits", 4, id(4), p.textTitles);
    LanguageSelector::build(root, {0, -200});
    p.GameVersionTxt = UiBuilder::label(root, "GameVersionTxt", "", 15, UiBuilder::TEXT_ON_LIGHT, {0, -248}, {280, 26});

    p.Anim = slide;
    // Comes last because the component takes over the finished Parts; p must not be used after the
    // move.
    root->addComponent<InfoScene>(std::move(p));
}

std::string InfoScene::SupportPageAddress(const std::string& page, const std::string& device, const std::string& os,
                                          const std::string& version) {
    using engine::UrlOpener;
    // The page is escaped as a whole address, but each value as a component, so that an & or =
    // inside a device name cannot split the query. The ? is added unconditionally, so the page
    // must not bring a query of its own.
    return UrlOpener::escapeUri(page) + "?device=" + UrlOpener::encodeComponent(device) +
           "&os=" + UrlOpener::encodeComponent(os) + "&version=" + UrlOpener::encodeComponent(version);
}

void InfoScene::awake() {
    // Dialogs made without a parent of their own rely on this. While it is unset, a review request
    // puts off its opening to the next frame.
    if (parts_.mainCanvas) Dialog::DefaultParent = parts_.mainCanvas->gameObject();
    const auto* device = context().service<engine::Device>();
    // Without a device service the label shows the prefix alone.
    if (parts_.GameVersionTxt)
        parts_.GameVersionTxt->text = VERSION_PREFIX + (device ? device->applicationVersion() : std::string());
}

void InfoScene::onEnable() { AndroidBackBtn::Add(this); }
void InfoScene::onDisable() { AndroidBackBtn::Remove(this); }

void InfoScene::start() {
    const std::vector<std::string>& titles = GameStrings::INFO_SCENE_TITLES().load();
    // Titles are matched by position, so the order of the rows in build must follow the order of
    // the list. The loop stops at the shorter of the two, and rows beyond it keep the text they
    // were built with.
    for (std::size_t i = 0; i < parts_.textTitles.size() && i < titles.size(); ++i) parts_.textTitles[i]->text = titles[i];
    // Until this callback runs the buttons have no listeners, so a tap during the slide-in starts
    // nothing.
    parts_.Anim->Open([this] { connectButtons(); });
}

void InfoScene::connectButtons() {
    parts_.buttonTop->onClick.add([this] { Close(); });
    parts_.buttonInstruction->onClick.add([this] { OnInstruction(); });
    parts_.buttonEvaluate->onClick.add([this] { OnEvaluate(); });
    parts_.buttonShare->onClick.add([this] { OnShare(); });
    parts_.buttonDescription->onClick.add([this] { OnDescription(); });
    parts_.buttonCreators->onClick.add([this] { OnCreators(); });
}

void InfoScene::click() { IGameSound::get(context()).PlaySE(GameSoundsNames::SE::CLICK_BTN()); }

void InfoScene::Close() {
    if (IsClosedDialog) return;
    // Set before the slide-out begins: from here on the handlers ignore taps, and a back press
    // cannot start a second closing.
    IsClosedDialog = true;
    click();
    parts_.Anim->Close([] { SceneFlow::leave(S::INFO); });
}

void InfoScene::OnInstruction() {
    if (IsClosedDialog) return;
    // The flag is static and outlives this screen, so a value left from earlier would otherwise
    // carry over into the tutorial.
    ProgressManager::isHelpBeforeGame = false;
    SceneFlow::go(S::TUTORIAL);
    click();
}

void InfoScene::OnShare() {
    if (IsClosedDialog) return;
    const auto& roots = context().resources().roots();
    if (roots.empty()) engine::Log::warning("the game's data folder is unknown: the share picture cannot be found");
    // Only the first resource root is used; it fills the placeholder in the picture's path.
    const std::string folder = roots.empty() ? std::string() : roots.front().string();
    ShareManager::Share("", Mirubo::lang::Format(SHARE_PICTURE, folder), nullptr, true);
    click();
}

void InfoScene::OnEvaluate() {
    if (IsClosedDialog) return;
    click();
    OpenAddress::open(GameDefine::STORE_URL::GetStoreUrl());
}

void InfoScene::OnDescription() {
    if (IsClosedDialog) return;
    click();
    const auto* device = context().service<engine::Device>();
    // The click has already sounded here, but without a device there are no values for the query,
    // so no page opens.
    if (!device) return;
    OpenAddress::open(SupportPageAddress(GameDefine::SUPPROT_PAGE_URL(), device->platformName(),
                                         device->operatingSystem(), device->applicationVersion()));
}

void InfoScene::OnCreators() {
    if (IsClosedDialog) return;
    // A missing canvas is passed on as null, which CreateAndShow answers with a warning and no
    // popup. The result is not needed, since the popup manages its own closing.
    CreatorPopUp::CreateAndShow(parts_.mainCanvas ? parts_.mainCanvas->gameObject() : nullptr);
    click();
}

void InfoScene::dumpFields(nlohmann::json& out) const {
    nlohmann::json titles = nlohmann::json::array();
    for (const engine::Text* t : parts_.textTitles) titles.push_back(t ? t->text : "");
    out["textTitles"] = std::move(titles);
    out["GameVersionTxt"] = parts_.GameVersionTxt ? parts_.GameVersionTxt->text : "";
    out["IsClosedDialog"] = IsClosedDialog;
    // Derived from the panel's opened state; no separate record of the connecting is kept.
    out["buttonsConnected"] = parts_.Anim && parts_.Anim->IsOpend();
}
