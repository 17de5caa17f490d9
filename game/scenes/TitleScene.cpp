#include "game/scenes/TitleScene.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Context.h"
#include "engine/ui/TemplatesAhead.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"
#include "game/dialog/Dialog.h"
#include "game/dialog/GroupAlpha.h"
#include "game/persistence/GameEvalute.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/SaveNotice.h"
#include "game/scenes/GameManager.h"
#include "game/promotion/TitleSceneMiruboAdsIcon.h"
#include "game/scenes/SceneChangeManager.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/SettingsPopup.h"
#include "game/scenes/TitleSceanAnimatoin.h"
#include "game/scenes/TitleSean.h"
#include "game/scenes/UiBuilder.h"

namespace TitleScene {

namespace {
constexpr engine::Vec2 kSmallButton{76, 76};
constexpr engine::Vec2 kSmallIcon{44, 44};

engine::Button* smallButton(engine::GameObject* parent, const char* name, const char* icon, float x) {
    return UiBuilder::iconButton(parent, name, "UI/Button/Light", icon, {x, -200}, kSmallButton, kSmallIcon);
}
}  // namespace

void build(engine::Context&) {
    SaveManager::Initarize();  // counts the launch
    // Progress and scores were read once at the start of the run (RecordsAtStart).
    const bool afterGame = SceneChangeManager::hasGameCompleted;
    if (afterGame) {
        SceneChangeManager::hasGameCompleted = false;
        GameEvalute::AddCount();
    }
    engine::Camera* camera = SceneCommon::mainCamera();
    SceneCommon::skyBehind(camera);
    engine::GameObject* logo = SceneCommon::sprite(nullptr, "Logo", "Title/Logo", {0, 1.6f, 0}, 1);
    auto* logoClips = logo->addComponent<engine::anim::ClipPlayer>(TitleSceanAnimatoin::logoClips());
    SceneCommon::garden();

    auto* canvas = UiBuilder::canvas("Canvas");
    Dialog::DefaultParent = canvas->gameObject();
    engine::GameObject* safeArea = UiBuilder::panel(canvas->gameObject(), "SafeArea");
    SceneCommon::fitDisplay(camera, canvas, safeArea);
    auto* front = UiBuilder::canvas("FrontCanvas", 100);
    auto* manager = engine::GameObject::create("GameManager");
    manager->setActive(false);
    manager->addComponent<GameManager>()->frontCanvas = front->gameObject();
    manager->setActive(true);

    engine::GameObject* ui = UiBuilder::panel(safeArea, "TitleUI");
    ui->addComponent<GroupAlpha>();
    auto* elements = ui->addComponent<engine::anim::Animator>(TitleSceanAnimatoin::elementsController());
    // The name sits on the sky: a plate keeps it readable in every sky, night included.
    UiBuilder::image(ui, "TitleBacking", "UI/PanelFrame", {0, -15}, {330, 76});
    UiBuilder::label(ui, "Title", "Catnap Blocks", 36, UiBuilder::TEXT_ON_LIGHT, {0, -15}, {340, 60}, true);
    auto* title = ui->addComponent<TitleSean>();
    title->MainCanvas = canvas;
    title->AfterGame = afterGame;
    title->GameButton = UiBuilder::iconButton(ui, "GameButton", "UI/Button/Accent", "UI/Icons/Play", {0, -105},
                                              {200, 64}, {40, 40});
    title->CatsButton = smallButton(ui, "CatsButton", "UI/Icons/Cats", -96);
    title->RankingButton = smallButton(ui, "RankingButton", "UI/Icons/Ranking", 0);
    title->InfoButton = smallButton(ui, "InfoButton", "UI/Icons/Info", 96);
    title->NewCatPicture =
        UiBuilder::image(ui, "NewCatPicture", "UI/MysteryCat", {-150, -145}, {52, 52})->gameObject();
    // Told once a run: a save kept aside, or progress that cannot be saved.
    const std::string notice = SaveNotice::take();
    if (!notice.empty()) UiBuilder::label(ui, "SaveNotice", notice, 15, UiBuilder::TEXT_ON_LIGHT, {0, -270}, {330, 60});

    auto* settings = UiBuilder::iconButton(ui, "SettingsButton", "UI/Button/Light", "UI/Icons/SoundOn", {140, 268},
                                           {56, 56}, {32, 32});
    settings->onClick.add([canvas] {
        IGameSound::get().PlaySE(GameSoundsNames::SE::CLICK_BTN());
        SettingsPopup::open(canvas->gameObject());
    });
    // The first game's question (and any other dialog), made while the title shows.
    canvas->gameObject()->addComponent<engine::TemplatesAhead>()->templates = {Dialog::TEMPLATE_PATH};

    // The studio's other games, when the promotion has any (none without its server); they
    // share the bottom strip with the save notice, which goes first on the one visit it shows.
    if (notice.empty()) TitleSceneMiruboAdsIcon::Place(safeArea, -275);

    auto* entrance = logo->addComponent<TitleSceanAnimatoin>();
    entrance->Logo = logoClips;
    entrance->Elements = elements;
    entrance->Show(TitleSceanAnimatoin::NextType());
}

}  // namespace TitleScene
