/*
 * Lets keys and a pad take, steer and drop a piece by driving the board's own moving-piece fields.
 * update first clears out a piece that has left the hand, then reads a slot key for pick, the
 * arrows for move and the two drop keys. cursor_ holds the target square, and place turns it into
 * a position for the piece. held judges by the board's movingBlock, state and heldByKeys, so these
 * have to change together. release clears only this component's own side; its callers settle the
 * piece and the board.
 */
#include "game/gameplay/BoardKeyControl.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/dialog/AndroidBackBtn.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/BlockPattern.h"
#include "game/gameplay/GameBoard.h"
#include "game/gameplay/Slot.h"
#include "game/haptics/VibrationController.h"

namespace Assets::Scripts::GameSean {

namespace {
constexpr engine::Color GLOW{1.0f, 0.54f, 0.36f, 0.85f};  // the accent colour
// The glow sits behind the slot, so only what sticks out shows: at 1.12 that is about 6 percent of
// the sprite's size on each side of a slot drawn at scale 1.
constexpr float GLOW_SCALE = 1.12f;
}  // namespace

BoardKeyControl* BoardKeyControl::create(GameBoard& board) {
    auto* o = engine::GameObject::create("BoardKeyControl", board.gameObject());
    auto* control = o->addComponent<BoardKeyControl>();
    control->board_ = &board;
    auto* glow = engine::GameObject::create("SlotGlow", o);
    control->glow_ = glow->addComponent<engine::SpriteRenderer>(o->context().resources().load<engine::Sprite>("GameScean/Slot"));
    control->glow_->color = GLOW;
    control->glow_->sortingOrder = 1;  // behind the slot, which draws at 2
    glow->transform().setLocalScale({GLOW_SCALE, GLOW_SCALE, 1});
    control->glow_->setEnabled(false);
    return control;
}

bool BoardKeyControl::landsOn(POINT_INT square, const Block& piece) const {
    // The question a drag's drop asks, so keys land exactly where a drag would.
    auto at = board_->landingAt(board_->convPosToBlockCoord(square.x, square.y, piece).xy(), piece);
    // No landing at all and a landing on some other square both count as a miss.
    return at && *at == square;
}

// MOVING_BLOCK alone is not enough: heldByKeys must be set too, which keeps a pointer drag out of
// reach of the keys.
Block* BoardKeyControl::held() const {
    if (!board_ || !board_->heldByKeys || board_->state != GameBoard::STATE::MOVING_BLOCK) return nullptr;
    return board_->movingBlock.get();
}

void BoardKeyControl::showSlotGlow(int slot) {
    if (!glow_) return;
    if (slot < 0) {
        glow_->setEnabled(false);
        return;
    }
    // Local positions are copied as they are, so the glow's parent and the slot's parent must
    // share one coordinate frame.
    glow_->transform().setLocalPosition(board_->slots[static_cast<std::size_t>(slot)]->transform().localPosition());
    glow_->setEnabled(true);
}

int BoardKeyControl::nextSlot(int step) const {
    for (int i = 1; i <= GameBoard::SLOT_COUNT; ++i) {
        // With three slots and nothing taken yet, step 1 gives (-1 + 1 + 6) % 3 = 0, the first
        // slot, and step -1 gives (0 - 1 + 6) % 3 = 2, the last. Adding twice SLOT_COUNT keeps the
        // left side of % from going negative. The last round comes back to lastSlot_ itself.
        const int s = ((lastSlot_ < 0 ? (step > 0 ? -1 : 0) : lastSlot_) + step * i + 2 * GameBoard::SLOT_COUNT) %
                      GameBoard::SLOT_COUNT;
        Block* b = board_->slots[static_cast<std::size_t>(s)]->block.get();
        if (b && b->isEnabled && b != board_->movingBlock.get()) return s;
    }
    return -1;
}

bool BoardKeyControl::pick(int slot) {
    if (!board_ || slot < 0 || slot >= GameBoard::SLOT_COUNT) return false;
    Block* piece = board_->slots[static_cast<std::size_t>(slot)]->block.get();
    if (!piece || !piece->isEnabled) return false;
    if (Block* current = held()) {
        if (current == piece) return true;
        // Swapping pieces: the one in hand goes straight back to its slot.
        current->transform().setLocalPosition(current->homePosition);
        current->startInteraction();
        // The check below demands a waiting board, so the swap has to undo the old hold completely
        // first.
        board_->movingBlock = nullptr;
        board_->heldByKeys = false;
        board_->state = GameBoard::STATE::WAITING_INTERACTION;
    }
    if (board_->state != GameBoard::STATE::WAITING_INTERACTION || piece->state != Block::STATE::WAITING_INTERACTION)
        return false;
    const BlockPattern& p = *piece->pattern;
    // The fitting square nearest the middle of the board; the middle itself when none fits.
    POINT_INT start{(10 - p.col) / 2, (10 - p.row) / 2};
    // Compares the piece's centre with the board's centre at 5. A piece 3 wide and 2 high starts
    // from {3, 4}, where dx is -0.5 and dy is 0. Column 4 gives dx 0.5, an equal distance, and the
    // strict comparison keeps the square found first.
    float best = 1e9f;
    for (int y = 0; y + p.row <= 10; ++y)
        for (int x = 0; x + p.col <= 10; ++x) {
            if (!landsOn({x, y}, *piece)) continue;
            const float dx = static_cast<float>(x) + static_cast<float>(p.col) / 2 - 5;
            const float dy = static_cast<float>(y) + static_cast<float>(p.row) / 2 - 5;
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                start = {x, y};
            }
        }
    VibrationController::ImpactLight();
    board_->movingBlock = piece;
    board_->heldByKeys = true;
    board_->draggedByMouse = false;
    cursor_ = start;
    piece->startMoving(board_->convPosToBlockCoord(start.x, start.y, *piece).xy());
    board_->state = GameBoard::STATE::MOVING_BLOCK;
    lastSlot_ = slot;
    // A shake left over from the piece before must not carry on with this one.
    shakeTime_ = SHAKE_DURATION;
    showSlotGlow(slot);
    // A swap arrives here still registered, and the flag prevents a second entry.
    if (!inBackList_) {
        AndroidBackBtn::Add(this);
        inBackList_ = true;
    }
    return true;
}

void BoardKeyControl::place() {
    Block* piece = held();
    if (!piece || !cursor_) return;
    engine::Vec3 at = board_->convPosToBlockCoord(cursor_->x, cursor_->y, *piece);
    if (shaking()) {
        // The swing shrinks evenly to nothing: at 0.15 of 0.3 seconds fade is 0.5, so the piece
        // strays at most 0.04 units sideways. cursor_ is untouched by it.
        const float fade = 1 - shakeTime_ / SHAKE_DURATION;
        at.x += SHAKE_AMPLITUDE * fade * std::sin(shakeTime_ * SHAKE_RATE * 6.2831853f);
    }
    piece->moveTo(at.xy());
}

void BoardKeyControl::move(int dx, int dy) {
    Block* piece = held();
    if (!piece || !cursor_) return;
    const BlockPattern& p = *piece->pattern;
    // The cursor is the top-left cell, so a piece 3 columns wide may go no further than column 7.
    cursor_->x = std::clamp(cursor_->x + dx, 0, 10 - p.col);
    cursor_->y = std::clamp(cursor_->y + dy, 0, 10 - p.row);
    place();
}

void BoardKeyControl::drop() {
    Block* piece = held();
    if (!piece || !cursor_) return;
    if (!landsOn(*cursor_, *piece)) {
        // Zero starts the shake; update advances the time and place draws it.
        shakeTime_ = 0;
        VibrationController::ImpactMedium();
        return;
    }
    // Ends a running shake, so the piece is let go exactly on its square.
    shakeTime_ = SHAKE_DURATION;
    place();
    const engine::Vec2 at = board_->convPosToBlockCoord(cursor_->x, cursor_->y, *piece).xy();
    // release empties cursor_, so the landing point has to be worked out before it.
    release();
    board_->dropMovingBlock(at);
}

void BoardKeyControl::release() {
    cursor_.reset();
    showSlotGlow(-1);
    if (inBackList_) {
        AndroidBackBtn::Remove(this);
        inBackList_ = false;
    }
}

void BoardKeyControl::Close() {
    Block* piece = held();
    release();
    if (!piece) return;
    board_->heldByKeys = false;
    piece->returnToHome();
    board_->state = GameBoard::STATE::RETURNING_BLOCK;
}

void BoardKeyControl::onDisable() { release(); }

void BoardKeyControl::update() {
    if (!board_) return;
    // The piece left the hand another way (a dialog, a pause, the exchange item): forget it.
    if (cursor_ && !held()) {
        // heldByKeys is cleared along with the cursor; left set, it would make held claim the next
        // piece that moves, even one under a pointer.
        release();
        board_->heldByKeys = false;
    }
    engine::Input* input = context().service<engine::Input>();
    if (!input) return;
    using engine::Key;
    // byPad_ follows the latest pick or move, so a piece last steered from the keyboard stays in
    // hand when the pad goes.
    if (held() && byPad_ && input->padRemoved()) {
        Close();
        return;
    }
    const bool waiting = board_->state == GameBoard::STATE::WAITING_INTERACTION;
    if (!waiting && !held()) return;
    auto take = [&](Key k) {
        if (!input->getKeyDown(k)) return false;
        input->consumeKey(k);
        return true;
    };
    int slot = -1;
    // One slot key is handled per frame, the earliest in this chain; the later ones are neither
    // tested nor consumed.
    if (take(Key::Num1)) slot = 0;
    else if (take(Key::Num2)) slot = 1;
    else if (take(Key::Num3)) slot = 2;
    else if (take(Key::Tab)) slot = nextSlot(1);
    else if (take(Key::BackTab)) slot = nextSlot(-1);
    if (slot >= 0 && pick(slot)) byPad_ = input->lastKeyFromPad();
    if (!held()) return;

    shakeTime_ = std::min(SHAKE_DURATION, shakeTime_ + context().time().deltaTime());
    auto pressed = [&](Key k) {
        if (!input->getKeyPressed(k)) return false;
        input->consumeKey(k);
        return true;
    };
    int dx = 0, dy = 0;
    if (pressed(Key::Left)) --dx;
    if (pressed(Key::Right)) ++dx;
    if (pressed(Key::Up)) --dy;
    if (pressed(Key::Down)) ++dy;
    // Opposite arrows in one frame cancel out and count as no move. place still runs then, which
    // keeps a shake moving.
    if (dx || dy) {
        byPad_ = input->lastKeyFromPad();
        move(dx, dy);
    } else {
        place();
    }
    // The single | tests both keys, so both are consumed when pressed together and neither is left
    // for another reader.
    if (take(Key::Enter) | take(Key::Space)) drop();
}

void BoardKeyControl::dumpFields(nlohmann::json& out) const {
    out["cursor"] = cursor_ ? nlohmann::json{cursor_->x, cursor_->y} : nlohmann::json();
    out["lastSlot"] = lastSlot_;
    out["shaking"] = shaking();
    out["byPad"] = byPad_;
}

}  // namespace Assets::Scripts::GameSean
