/*
 * Assembles the board screen from two halves that meet in GameBoard: the board's sprites, slots
 * and effects in the world, and the displays and buttons on a canvas over it. `layOutBoard` hangs
 * its pieces under the object of a board that already exists, and the canvas side stores its
 * widgets in the same board's fields. `build` sets the order: camera and scenery, then the board,
 * its replay callback and the canvas, and at the end the board's activation.
 */
#include "game/scenes/GameScene.h"

#include "engine/core/Context.h"
#include "engine/render/Camera.h"
#include "game/gameplay/BoardEffects.h"
#include "game/gameplay/BoardKeyControl.h"
#include "game/gameplay/GameBoard.h"
#include "game/gameplay/GameTemplates.h"
#include "game/gameplay/LandingPreview.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/TemplatesAhead.h"
#include "game/gameplay/CanNotSetBlockDialog.h"
#include "game/gameplay/GameSceneMenuDialog.h"
#include "game/animation/AnimateNumberForSpriteNumbers.h"
#include "game/animation/SpriteNumbers.h"
#include "game/animation/SpriteNumbersBuilder.h"
#include "game/chara/CharaGoToChip.h"
#include "game/chara/HowManyScoreForUnLock.h"
#include "game/lang/GameStrings.h"
#include "game/chara/DiveCharaAnimeObjProvider.h"
#include "game/dialog/Dialog.h"
#include "game/gameplay/ScoreDisplay.h"
#include "game/gameplay/Slot.h"
#include "game/gameplay/SpecialScoreCat.h"
#include "game/scenes/GameOverTemplates.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/SceneFlow.h"
#include "game/scenes/UiBuilder.h"

using namespace Assets::Scripts::GameSean;

namespace GameScene {

void layOutBoard(GameBoard& gbRef) {
    GameBoard* gb = &gbRef;
    engine::GameObject* root = gb->gameObject();
    SceneCommon::sprite(root, "BoardFrame", "GameScean/BoardFrame", {0, BOARD_Y, 0}, 0);
    auto* board = SceneCommon::sprite(root, "Board", "GameScean/Board", {0, BOARD_Y, 0}, 1);
    std::array<Slot*, GameBoard::SLOT_COUNT> slots{};
    for (int i = 0; i < GameBoard::SLOT_COUNT; ++i) {
        // Subtracting 1 centres three slots on x = 0, at -SLOT_SPACING, 0 and SLOT_SPACING.
        // Another slot count needs a new offset here and a change to the three positions listed
        // for the exchange effect below.
        auto* s = SceneCommon::sprite(root, "Slot" + std::to_string(i), "GameScean/Slot",
                                      {SLOT_SPACING * static_cast<float>(i - 1), SLOT_Y, 0}, 2);
        slots[static_cast<std::size_t>(i)] = s->addComponent<Slot>();
    }
    gb->board = board;
    gb->slots = slots;
    gb->chipTemplate = makeChipTemplate();
    // Reads `gameSettingData`, so the board must have it before this function is called.
    gb->blockTemplate = makeBlockTemplate(gb->gameSettingData);
    // The slots' local positions fit because the effect is created under the same root as the
    // slots.
    gb->changeBlockEffect = GameOverTemplates::changeEffect(root, {slots[0]->transform().localPosition(),
                                                                   slots[1]->transform().localPosition(),
                                                                   slots[2]->transform().localPosition()});
    DiveCharaAnimeObjProvider::create(root);
    CharaGoToChip::create(root);
    // These last three receive the board itself, so they come after its slots and templates are
    // stored.
    LandingPreview::create(*gb);
    BoardKeyControl::create(*gb);
    BoardEffects::create(*gb);
}

/// The score still needed for the next cat, on the target frame under the pieces: the
/// mystery cat in the frame's circle, the heading and the points on its right.
void buildTargetDisplay(GameBoard* gb, engine::GameObject* c) {
    using Strings = GameStrings::HOW_MANY_SCORE_FOR_UNLOCK;
    // The text column, 112 wide around 23, runs from -33 to 79. That clears the cat, whose right
    // edge is at -54 + 19 = -35, and stays inside the frame, which ends at 85.
    constexpr float kTextX = 23, kTextWidth = 112;
    engine::GameObject* frame = UiBuilder::image(c, "TargetFrame", "UI/TargetFrame", {0, TARGET_FRAME_Y}, {170, 64})->gameObject();
    UiBuilder::image(frame, "NextCat", "UI/MysteryCat", {-54, 3}, {38, 38})->raycastTarget = false;
    engine::Text* title = UiBuilder::localLabel(frame, "TitleTxt", Strings::TITLE().meta.Id, 12, UiBuilder::TEXT_ON_LIGHT,
                                                {kTextX, 15}, {kTextWidth, 18}, true);
    SpriteNumbers* numbers = SpriteNumbersBuilder::create(frame, 22, SpriteNumbersBuilder::Alignment::Center, "Numbers");
    engine::RectLayout::of(numbers->gameObject()).setAnchoredPosition({kTextX, -11});
    // This label, 52 high around the frame's centre, lies over both the title and the numbers, so
    // they would overlap if shown together. The component below gets all three and can switch
    // between them.
    engine::Text* complete = UiBuilder::localLabel(frame, "ComleteTxt", Strings::COMPLETE().meta.Id, 15,
                                                   UiBuilder::TEXT_ON_LIGHT, {kTextX, 0}, {kTextWidth, 52}, true);
    gb->UnlockUI = frame->addComponent<HowManyScoreForUnLock>(numbers, title, complete);
}

namespace {

/// The score counter, the best score, the item and menu buttons and the banner cat,
/// on the canvas over the board.
void buildHud(GameBoard* gb, engine::Camera* camera) {
    engine::Canvas* canvas = UiBuilder::canvas("Canvas");
    // The displays share the board's world fitting under the banner.
    engine::GameObject* c = SceneCommon::scaledScreen(canvas, camera);
    gb->mainCanvas = canvas;
    // This static outlives the scene's build, so each build must point it at its own canvas. It
    // takes the canvas object and not the scaled screen `c`, so dialogs aren't shrunk along with
    // the displays.
    Dialog::DefaultParent = canvas->gameObject();
    // The dialogs the board opens next, made while it is played.
    canvas->gameObject()->addComponent<engine::TemplatesAhead>()->templates = {CanNotSetBlockDialog::TEMPLATE_PATH,
                                                                              GameSceneMenuDialog::TEMPLATE_PATH};

    UiBuilder::image(c, "ScoreFrame", "UI/ScoreFrame", {0, 252}, {170, 56});
    SpriteNumbers* score = SpriteNumbersBuilder::create(c, 34, SpriteNumbersBuilder::Alignment::Center, "Score");
    engine::RectLayout::of(score->gameObject()).setAnchoredPosition({0, 252});
    // The score display works through this animated counter, while the best score's display is
    // given its digits directly.
    auto* counter = score->gameObject()->addComponent<AnimateNumberForSpriteNumbers>(score);
    c->addComponent<ScoreDisplay>(gb, counter);

    UiBuilder::image(c, "BestScoreFrame", "UI/BestScoreFrame", {0, 302}, {130, 52});
    SpriteNumbers* best = SpriteNumbersBuilder::create(c, 20, SpriteNumbersBuilder::Alignment::Center, "BestScore");
    engine::RectLayout::of(best->gameObject()).setAnchoredPosition({8, 300});
    c->addComponent<BestScoreDisplay>(best);

    gb->MenuButton = UiBuilder::button(c, "MenuButton", "UI/MenuButton", "", {-155, 290}, {44, 44});
    gb->ItemButton = UiBuilder::button(c, "ItemButton", "UI/ItemButton", "", {150, 262}, {64, 64});
    // 64 repeats the button's size above and has to change with it, as the badge is placed from
    // it.
    gb->counterChange = GameOverTemplates::itemCounter(gb->ItemButton->gameObject(), 64);
    buildTargetDisplay(gb, c);
    gb->specialScoreCat = SpecialScoreCat::create(c);
    gb->canNotSetBlockWall = GameOverTemplates::banner(c);
}

}  // namespace

void build(engine::Context&) {
    engine::Camera* camera = SceneCommon::mainCamera();
    SceneCommon::skyBehind(camera);
    SceneCommon::garden();
    GameBoard* gb = buildBoard();
    // A replay goes through the scene flow to the game scene again, rather than resetting this
    // board in place.
    gb->ReplayScene = [] { SceneFlow::go(GameDefine::SceneIndex::GAME); };
    buildHud(gb, camera);
    // Activation comes last, when the canvas, buttons, badge, target display, cat and banner are
    // stored in the board, so whatever runs on activation finds them set.
    gb->gameObject()->setActive(true);
}

}  // namespace GameScene
