/*
 * Runs the tutorial script as a state machine on tutorialState. Each step lays out a fixed board,
 * deals three pieces with one enabled, and sets targetPoint, which landingAt compares with the
 * square the base board finds. Play then moves the script on through two hooks: onPutBlock hands
 * over the next piece within step 3, and onBlockDeleted starts the next step or the ending. Timers
 * and cat flights call back later, so they hold the board by Ref and test it before use.
 */
#include "game/tutorial/TutorialBoard.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "game/chara/CharaGoToChip.h"
#include "game/dialog/AndroidBackBtn.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/Chip.h"
#include "game/gameplay/Slot.h"
#include "game/lang/GameStrings.h"
#include "game/tutorial/TutorialHand.h"
#include "game/tutorial/TutorialMarker.h"
#include "game/tutorial/TutorialTxt.h"

namespace Assets::Scripts::GameSean {

namespace {
using TS = TutorialBoard::TUTORIAL_STATE;
namespace TB = TutorialBoards;
}  // namespace

void TutorialBoard::start() {
    GameBoard::start();
    CreateBlocks1();
}

void TutorialBoard::onEnable() { AndroidBackBtn::Add(this); }
void TutorialBoard::onDisable() { AndroidBackBtn::Remove(this); }

void TutorialBoard::Close() {
    // The back key can arrive while the timer of CreateDialog2 is still running; the flag lets
    // LeaveScene run once for both.
    if (leaving_) return;
    leaving_ = true;
    if (LeaveScene) LeaveScene();
}

void TutorialBoard::update() {
    GameBoard::update();
    if (isWaitingState()) toggleHand();
}

bool TutorialBoard::isWaitingState() const {
    switch (tutorialState) {
        case TS::WAITING_INTERACTION1:
        case TS::WAITING_INTERACTION2:
        case TS::WAITING_INTERACTION3A:
        case TS::WAITING_INTERACTION3B:
        case TS::WAITING_INTERACTION3C: return true;
        default: return false;
    }
}

bool TutorialBoard::putBlockAt(engine::Vec2 pos, Block& block) {
    auto at = landingAt(pos, block);
    return at && GameBoard::putBlockAt(at->x, at->y, block);
}

std::optional<POINT_INT> TutorialBoard::landingAt(engine::Vec2 pos, const Block& block) const {
    auto at = GameBoard::landingAt(pos, block);
    // The match is exact, with no snapping: in step 1 a drop the base board places at (5, 4) is
    // refused and one at (4, 4) passes. While targetPoint is (-1, -1) no square on the board
    // matches.
    if (!at || !(*at == targetPoint)) return std::nullopt;
    return at;
}

// Steps 1 and 2 and the last piece of step 3 only clear the instruction and marker here;
// onBlockDeleted goes on from there. The first two pieces of step 3 complete no column, because
// row 7 of BOARD3 stays empty until the piece at TARGET3C, so the script has to advance on the
// placement itself.
void TutorialBoard::onPutBlock() {
    switch (tutorialState) {
        case TS::WAITING_INTERACTION1:
        case TS::WAITING_INTERACTION2:
        case TS::WAITING_INTERACTION3C:
            if (txt) txt->DeleteTxt();
            if (marker) marker->stopDisplay();
            break;
        case TS::WAITING_INTERACTION3A: nextPiece(blk2, TS::WAITING_INTERACTION3B, TB::TARGET3B, 1, 180); break;
        case TS::WAITING_INTERACTION3B: nextPiece(blk3, TS::WAITING_INTERACTION3C, TB::TARGET3C, 2, 90); break;
        default: break;
    }
}

void TutorialBoard::nextPiece(const engine::Ref<Block>& piece, TUTORIAL_STATE next, POINT_INT target, int markerIdx,
                              float markerLotation) {
    Block* b = piece.get();
    if (b) b->setEnabled(true);
    tutorialState = next;
    // Without a piece, slot 0 is a mere placeholder: EnableMarkerAndHand sets targetPoint and
    // returns before it reads the slot.
    EnableMarkerAndHand(target.x, target.y, markerIdx, markerLotation, b ? b->slot : 0, b);
    // toggleHand watches curBlock, so the hand now follows the new piece and not the one just
    // placed.
    curBlock = b;
    if (b) b->startInteraction();
}

void TutorialBoard::onBlockDeleted() {
    switch (tutorialState) {
        case TS::WAITING_INTERACTION1: CreateBlocks2(); break;
        case TS::WAITING_INTERACTION2: CreateBlocks3(); break;
        case TS::WAITING_INTERACTION3C: CreateDialog2(); break;
        default: break;
    }
}

// --- the script ----------------------------------------------------------------------

void TutorialBoard::CreateBlocks1() {
    createChipWithMatrix(TB::BOARD1);
    dealStep(TB::DEAL1, 1);
    // Has to follow dealStep, which resets targetPoint to (-1, -1); in the other order the piece
    // could land nowhere.
    EnableMarkerAndHand(TB::TARGET1.x, TB::TARGET1.y, 0, 0, 1, blk2.get());
    tutorialState = TS::WAITING_INTERACTION1;
    showTxt(GameStrings::TUTORIAL::SET_BLOCK().load());
}

void TutorialBoard::CreateBlocks2() {
    clearAllView();
    createChipWithMatrix(TB::BOARD2);
    dealStep(TB::DEAL2, 1);
    // The result is used unchecked, which holds because BOARD2 has a chip at (0, 3). The cat
    // starts two units left of it and flies to (3, 0), the cell marked 2.
    const engine::Vec3 left = getChipAt(0, 3)->transform().position();
    flyCatInto({left.x - 2, left.y, left.z}, 3, 0, nullptr);
    CreateDialog1();
}

void TutorialBoard::CreateDialog1() {
    EnableMarkerAndHand(TB::TARGET2.x, TB::TARGET2.y, 1, 0, 1, blk2.get());
    tutorialState = TS::WAITING_INTERACTION2;
    engine::Ref<TutorialBoard> self(this);
    DelayAction(DIALOG1_DELAY, [self] {
        if (self) self->showTxt(GameStrings::TUTORIAL::HOW_TO_ADD_CAT().load());
    });
}

void TutorialBoard::CreateBlocks3() {
    clearAllView();
    createChipWithMatrix(TB::BOARD3);
    dealStep(TB::DEAL3, 0);
    // Holds the step while the cats fly: blk1 is already enabled, but targetPoint is still (-1,
    // -1), so it lands nowhere until the second cat arrives and TARGET3A is set.
    tutorialState = TS::INTERVAL;
    // Both lookups of this step rely on BOARD3 having chips at (6, 5) and (3, 8), its two cells
    // marked 2.
    const engine::Vec3 first = getChipAt(6, 5)->transform().position();
    flyCatInto({first.x + 2, first.y - 2, first.z}, 6, 5, nullptr);
    engine::Ref<TutorialBoard> self(this);
    DelayAction(SECOND_CAT_DELAY, [self] {
        if (!self) return;
        const engine::Vec3 second = self->getChipAt(3, 8)->transform().position();
        self->flyCatInto({second.x - 2, second.y + 2, second.z}, 3, 8, [self] {
            // The flight ends later than the timer that began it, so the board is tested again.
            if (!self) return;
            self->tutorialState = TS::WAITING_INTERACTION3A;
            self->EnableMarkerAndHand(TB::TARGET3A.x, TB::TARGET3A.y, 2, 0, 0, self->blk1.get());
        });
    });
    showTxt(GameStrings::TUTORIAL::DELETE_MANY_BLOCK().load());
}

void TutorialBoard::CreateDialog2() {
    showTxt(GameStrings::TUTORIAL::END().load());
    // END is not a waiting state, so update stops calling toggleHand, which would otherwise find
    // no piece dragged and start the hand again.
    tutorialState = TS::END;
    // Nothing is left to point at.
    if (hand) hand->stopDisplay();
    state = STATE::TUTORIAL;
    engine::Ref<TutorialBoard> self(this);
    DelayAction(END_DELAY, [self] {
        if (self) self->Close();
    });
}

// DEAL3 with movableSlot 0, for example, puts shape 3 in blk1, enabled, and shapes 15 and 17 in
// blk2 and blk3, disabled until nextPiece enables them in turn.
void TutorialBoard::dealStep(const TB::Deal& ids, int movableSlot) {
    // No drop lands until the step points at its target.
    targetPoint = {-1, -1};
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        Block* b = createBlockAtSlot(ids[static_cast<std::size_t>(slot)], slot);
        (slot == 0 ? blk1 : slot == 1 ? blk2 : blk3) = b;
        if (b && slot != movableSlot) b->setEnabled(false);
    }
    curBlock = movableSlot == 0 ? blk1 : movableSlot == 1 ? blk2 : blk3;
    slotCounter = 0;
    if (!blocks.empty()) blocks.front()->startDisplaying();
    state = STATE::CREATING_BLOCK;
}

void TutorialBoard::createChipWithMatrix(const TB::Matrix& mat) {
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // Rows lie one after another, so (4, 4), the gap of BOARD1, is index 44.
            const int v = mat[static_cast<std::size_t>(x + 10 * y)];
            if (v == 0) continue;
            Chip* chip = createChipAt(0, x, y);
            if (v > 1) {
                // Set before the cat is seen to arrive; flyCatInto turns on the chip's animation
                // at the end of the flight.
                chip->hasCat = true;
                chip->charaID = 1;
            }
        }
}

void TutorialBoard::EnableMarkerAndHand(int pointX, int pointY, int markerIdx, float markerLotation, int slotIdx,
                                        Block* block) {
    // Set even when there is no block, so the landing rule does not depend on the hand or marker
    // being shown.
    targetPoint = {pointX, pointY};
    if (!block) return;
    const engine::Vec3 p = convPosToBlockCoord(pointX, pointY, *block);
    if (hand) {
        // Both ends are set before startDisplay, which compares them with the running glide to
        // decide whether to restart.
        hand->startPos = slots[static_cast<std::size_t>(slotIdx)]->transform().localPosition();
        hand->endPos = p;
        hand->startDisplay();
    }
    setMarker(markerIdx, p, markerLotation);
    if (marker) marker->startPulse();
}

void TutorialBoard::setMarker(int type, engine::Vec3 pos, float rotation) {
    if (!marker) return;
    marker->setType(type);
    marker->transform().setLocalPosition(pos);
    marker->transform().setLocalRotation(rotation);
}

void TutorialBoard::toggleHand() {
    if (!hand) return;
    // A piece already placed is gone: it counts as not dragged.
    const Block* b = curBlock.get();
    const bool dragged = b && b->isAlive();
    // This runs on each frame of a waiting state. Calling startDisplay again is harmless while the
    // same glide runs, so the hand restarts only after a drag ends or the points change.
    if (hand->state == TutorialHand::STATE::ACTIVE && dragged) hand->stopDisplay();
    else if (!dragged) hand->startDisplay();
}

void TutorialBoard::showTxt(const std::string& text) {
    if (txt) txt->ShowTxt(text);
}

// Both parameters are taken by value, so they live in the coroutine and outlast the caller during
// the wait.
engine::Task TutorialBoard::delay(float interval, std::function<void()> callback) {
    co_await engine::seconds(interval);
    if (callback) callback();
}

void TutorialBoard::DelayAction(float interval, std::function<void()> callback) {
    startTask(delay(interval, std::move(callback)));
}

void TutorialBoard::flyCatInto(engine::Vec3 from, int x, int y, std::function<void()> arrived) {
    Chip* target = getChipAt(x, y);
    // `arrived` is not called in this case, and step 3 would stay in INTERVAL, so the target must
    // be a chip of the step's matrix.
    if (!target) return;
    engine::Ref<Chip> chip(target);
    CharaGoToChip::GoToChipAndInCat(from, target->transform().position(), [chip, arrived = std::move(arrived)] {
        if (chip) chip->enableAnimation = true;
        if (arrived) arrived();
    });
}

void TutorialBoard::dumpFields(nlohmann::json& out) const {
    GameBoard::dumpFields(out);
    out["tutorialState"] = static_cast<int>(tutorialState);
    out["targetPoint"] = {targetPoint.x, targetPoint.y};
    // -1 stands for no current piece.
    out["curBlockSlot"] = curBlock ? curBlock->slot : -1;
}

}  // namespace Assets::Scripts::GameSean
