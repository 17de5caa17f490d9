/*
 * Turns the first touch, or the mouse when no finger is down, into begin, move and end calls in
 * board-local coordinates. The board state gates them: a begin counts only in WAITING_INTERACTION
 * and leads to MOVING_BLOCK, where moves and the end act on movingBlock. A drop then sends the
 * piece home, or places it, counts the completed lines and picks the next state.
 */
#include "engine/core/Context.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/GameBoard.h"
#include "game/gameplay/Slot.h"
#include "game/haptics/VibrationController.h"

// Touch handling: picking a piece up from its slot, dragging it above the finger, and
// dropping it on the board or sending it home.

namespace Assets::Scripts::GameSean {

engine::Vec2 GameBoard::toBoard(engine::Vec2 screen) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return {};
    engine::Vec3 world = cam->screenToWorld(screen);
    return transform().inverseTransformPoint(world).xy();
}

void GameBoard::UserTouchInUpdate() {
    engine::Input* input = context().service<engine::Input>();
    if (!input) return;
    if (input->touchCount() > 0) {
        const engine::Touch& t = input->getTouch(0);
        engine::Vec2 pos = toBoard(t.position);
        switch (t.phase) {
            case engine::TouchPhase::Began:
                // The flag changes only when a pick-up is possible, so a second press in mid-drag
                // cannot swap the acceleration and offset of the piece already in hand.
                if (state == STATE::WAITING_INTERACTION) draggedByMouse = false;
                onTouchBegin(pos);
                break;
            case engine::TouchPhase::Ended: onTouchEnd(pos); break;
            case engine::TouchPhase::Moved: onMove(pos); break;
            default: break;
        }
        // While a touch exists the mouse is not read, so one gesture is not handled twice where
        // touches also appear as mouse input.
        return;
    }
    engine::Vec2 pos = toBoard(input->mousePosition());
    if (input->getMouseButtonDown(0)) {
        if (state == STATE::WAITING_INTERACTION) draggedByMouse = true;
        onTouchBegin(pos);
    }
    else if (input->getMouseButtonUp(0)) onTouchEnd(pos);
    else if (input->getMouseButton(0)) onMove(pos);
}

// Scales the travel since pick-up around touchStartPos, then lifts the result by o. With the
// default touch values 1.2 and 1.0, a start at (2, 1) and a finger at (4, 2) give x = 2 * 1.2 + 2
// = 4.4 and y = 1 * 1.2 + 1 + 1 = 3.2.
engine::Vec2 GameBoard::touchPosToBlockPos(engine::Vec2 touchPos) const {
    float a = gameSettingData.touchAcceleration, o = gameSettingData.offsetFromTouch;
    if (draggedByMouse) {
        a = gameSettingData.mouseAcceleration;
        // A piece of height 2 with the default 0.1 is held 2 / 2 - 0.1 = 0.9 above the pointer.
        o = (movingBlock ? movingBlock->getHeight() / 2 : 0) - gameSettingData.mouseOffsetFromPointer;
    }
    return {(touchPos.x - touchStartPos.x) * a + touchStartPos.x, (touchPos.y - touchStartPos.y) * a + touchStartPos.y + o};
}

void GameBoard::moveBlockWithTouchPos(Block& block, engine::Vec2 touchPos) {
    engine::Vec2 p = touchPosToBlockPos(touchPos);
    engine::Vec3 at = block.transform().localPosition();
    block.transform().setLocalPosition({p.x, p.y, at.z});
}

void GameBoard::onTouchBegin(engine::Vec2 pos) {
    if (state != STATE::WAITING_INTERACTION) return;
    Slot* hit = nullptr;
    for (Slot* s : slots)
        if (s->isCollide(pos.x, pos.y)) {
            hit = s;
            break;
        }
    if (!hit) return;
    Block* piece = hit->block.get();
    if (!piece || !piece->isEnabled) return;
    VibrationController::ImpactLight();
    touchStartPos = pos;
    // touchStartPos and movingBlock must be set before moveBlockWithTouchPos, which reads both
    // through touchPosToBlockPos.
    movingBlock = piece;
    piece->startMoving(pos);
    moveBlockWithTouchPos(*piece, pos);
    state = STATE::MOVING_BLOCK;
}

void GameBoard::onMove(engine::Vec2 pos) {
    if (state != STATE::MOVING_BLOCK || !movingBlock || heldByKeys) return;
    movingBlock->moveTo(touchPosToBlockPos(pos));
}

void GameBoard::onTouchEnd(engine::Vec2 pos) {
    if (state != STATE::MOVING_BLOCK || !movingBlock || heldByKeys) return;
    dropMovingBlock(touchPosToBlockPos(pos));
}

void GameBoard::dropMovingBlock(engine::Vec2 pos) {
    if (state != STATE::MOVING_BLOCK || !movingBlock) return;
    Block* piece = movingBlock.get();
    // Cleared before the placement attempt, so the hold by keys ends whether the piece lands or
    // goes home.
    heldByKeys = false;
    if (!putBlockAt(pos, *piece)) {
        piece->returnToHome();
        state = STATE::RETURNING_BLOCK;
        return;
    }
    // The record, the event and the centre chip all need the piece, so they come before it is
    // deleted.
    moveRecorder.placed(piece->slot, piece->posX, piece->posY, piece->pattern->ID);
    VibrationController::ImpactLight();
    BlockLanded.invoke(*piece);
    Chip* center = piece->getChipAtCenter();
    deteleBlock(piece);
    movingBlock = nullptr;
    const int lines = markDeletableChips();
    if (lines >= 1) {
        eraseStock = engine::addSaturated(eraseStock, lines);
        addScore(lines, center);
        state = STATE::ERASING_CHIPS;
        counter = 0;
        if (isTutorial) onPutBlock();
        return;
    }
    if (!isTutorial) {
        // Lines still in stock become cats now; their arrival shows at once only while some stock
        // is left, otherwise with the next line clear.
        const int put = putCatsInBlocks();
        if (put >= 1 && eraseStock >= 1) scoreAnimation();
    }
    // An empty hand gets new pieces first. With pieces left, the tutorial goes on without the fit
    // test, so gameOver is reached only in a normal game.
    if (blocks.empty()) createBlocks();
    else if (isTutorial) {
        onPutBlock();
        state = STATE::WAITING_INTERACTION;
    } else if (canPutBlocksInSlots()) state = STATE::WAITING_INTERACTION;
    else gameOver();
}

}  // namespace Assets::Scripts::GameSean
