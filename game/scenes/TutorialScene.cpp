/*
 * Puts the tutorial scene together in code: camera, sky and garden first, then the board, then a
 * canvas with the instruction text. The board is the hub: its marker, hand, text and way out are
 * built here and stored in its fields, and build switches it on only when they are all set.
 * buildBoard leaves the text unset, so its caller has to fill in txt.
 */
#include "game/scenes/TutorialScene.h"

#include <string>

#include "engine/core/Context.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/dialog/Dialog.h"
#include "game/lang/langFontSettngLoader.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/SceneFlow.h"
#include "game/scenes/UiBuilder.h"
#include "game/tutorial/TutorialBoard.h"
#include "game/tutorial/TutorialHand.h"
#include "game/tutorial/TutorialMarker.h"
#include "game/tutorial/TutorialTxt.h"

using namespace Assets::Scripts::GameSean;

namespace TutorialScene {

namespace {

constexpr int MARKER_TYPES = 3;

TutorialMarker* buildMarker(engine::GameObject* root) {
    auto* o = SceneCommon::sprite(root, "TutorialMarker", "GameScean/Tutorial/Marker0", {}, MARKER_SORTING_ORDER);
    auto* marker = o->addComponent<TutorialMarker>();
    marker->spriteRenderer = o->getComponent<engine::SpriteRenderer>();
    // The list index matches the number in the picture's name: sprites[2] is Marker2. A further
    // picture needs MARKER_TYPES raised as well.
    for (int i = 0; i < MARKER_TYPES; ++i)
        marker->sprites.push_back(
            o->context().resources().load<engine::Sprite>("GameScean/Tutorial/Marker" + std::to_string(i)));
    return marker;
}

TutorialHand* buildHand(engine::GameObject* root) {
    auto* o = SceneCommon::sprite(root, "TutorialHand", "GameScean/Tutorial/Hand", {}, HAND_SORTING_ORDER);
    auto* hand = o->addComponent<TutorialHand>();
    hand->spriteRenderer = o->getComponent<engine::SpriteRenderer>();
    // A share of the picture's width, counted from its centre: the fingertip at 0.35 less the
    // middle at 0.5 gives -0.15.
    hand->offsetXRatio = HAND_OFFSET_X_RATIO;
    return hand;
}

}  // namespace

TutorialTxt* buildText(engine::GameObject* parent) {
    engine::Image* panel = UiBuilder::image(parent, "TextPanel", "UI/PanelFrame", {0, PANEL_Y}, {PANEL_WIDTH, PANEL_HEIGHT});
    // Presses go through the panel to whatever lies behind it.
    panel->raycastTarget = false;
    // Leaves a margin inside the frame: 343 - 36 = 307 wide and 120 - 20 = 100 high, so 18 units
    // at each side and 10 above and below.
    engine::Text* label = UiBuilder::label(panel->gameObject(), "Text", "", 17, UiBuilder::TEXT_ON_LIGHT, {0, 0},
                                           {PANEL_WIDTH - 36, PANEL_HEIGHT - 20});
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->gameObject()->addComponent<Mirubo::lang::langFontSettngLoader>();
    auto* txt = label->gameObject()->addComponent<TutorialTxt>();
    txt->TxtRender = label;
    return txt;
}

TutorialBoard* buildBoard() {
    auto* gb = GameScene::buildBoard<TutorialBoard>();
    engine::GameObject* root = gb->gameObject();
    gb->marker = buildMarker(root);
    gb->hand = buildHand(root);
    gb->LeaveScene = [] { SceneFlow::leave(GameDefine::SceneIndex::TUTORIAL); };
    return gb;
}

void build(engine::Context&) {
    engine::Camera* camera = SceneCommon::mainCamera();
    SceneCommon::skyBehind(camera);
    SceneCommon::garden();
    TutorialBoard* gb = buildBoard();
    engine::Canvas* canvas = UiBuilder::canvas("Canvas");
    engine::GameObject* screen = SceneCommon::scaledScreen(canvas, camera);
    Dialog::DefaultParent = canvas->gameObject();
    gb->txt = buildText(screen);
    gb->gameObject()->setActive(true);
}

}  // namespace TutorialScene
