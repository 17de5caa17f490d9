#include "game/scenes/GameScene.h"

#include "engine/core/Context.h"
#include "engine/render/Camera.h"
#include "game/gameplay/GameBoard.h"
#include "game/gameplay/GameTemplates.h"
#include "game/gameplay/Slot.h"
#include "game/scenes/SceneCommon.h"

using namespace Assets::Scripts::GameSean;

namespace GameScene {

GameBoard* buildBoard() {
    auto* root = engine::GameObject::create("GameBoard");
    root->setActive(false);
    SceneCommon::sprite(root, "BoardFrame", "GameScean/BoardFrame", {0, BOARD_Y, 0}, 0);
    auto* board = SceneCommon::sprite(root, "Board", "GameScean/Board", {0, BOARD_Y, 0}, 1);
    std::array<Slot*, GameBoard::SLOT_COUNT> slots{};
    for (int i = 0; i < GameBoard::SLOT_COUNT; ++i) {
        auto* s = SceneCommon::sprite(root, "Slot" + std::to_string(i), "GameScean/Slot",
                                      {SLOT_SPACING * static_cast<float>(i - 1), SLOT_Y, 0}, 2);
        slots[static_cast<std::size_t>(i)] = s->addComponent<Slot>();
    }
    auto* gb = root->addComponent<GameBoard>();
    gb->board = board;
    gb->slots = slots;
    gb->chipTemplate = makeChipTemplate();
    gb->blockTemplate = makeBlockTemplate(gb->gameSettingData);
    return gb;
}

void build(engine::Context&) {
    SceneCommon::mainCamera();
    auto* garden = engine::GameObject::create("Garden");
    SceneCommon::sprite(garden, "Hedge", "GameScean/Garden", {0, -4.3f, 0}, -10);
    GameBoard* gb = buildBoard();
    gb->gameObject()->setActive(true);
    gb->createBlocks();
}

}  // namespace GameScene
