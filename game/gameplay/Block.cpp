/*
 * Takes one piece through its life with a small state machine that MyUpdate advances while the
 * component is enabled. init builds the chips and leaves the piece at scale 0, startDisplaying
 * grows it to the slot scale, startMoving lets it grow to full size during a drag, and
 * returnToHome brings it back. Growth in the slot has its own clock, scaleAnimationTime, while
 * drag and return use stateTime. Starting a drag or a return stops the slot growth, so that only
 * one of them sets the scale.
 */
#include "game/gameplay/Block.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "game/animation/UpdateExecutor.h"
#include "game/gameplay/Chip.h"
#include "game/gameplay/GameBoard.h"

namespace Assets::Scripts::GameSean {

void Block::onEnable() { UpdateExecutor::Add(this); }
void Block::onDisable() { UpdateExecutor::Remove(this); }

void Block::setScale(float s) {
    curScale = s;
    transform().setLocalScale(engine::Vec3{s, s, 1});
}

// The object must already stand in its slot, because its current position becomes homePosition.
// patternID must be one that getPatternByID knows, as the result is used at once.
void Block::init(int patternID, GameBoard& gameBoard, int slot_) {
    slot = slot_;
    pattern = BlockPattern::getPatternByID(patternID);
    chips.clear();
    chips.reserve(static_cast<std::size_t>(pattern->chipCount));
    const float sw = GameBoard::squareWidth, sh = GameBoard::squareHeight;
    width = sw * static_cast<float>(pattern->col);
    height = sh * static_cast<float>(pattern->row);
    for (int r = 0; r < pattern->row; ++r)
        for (int c = 0; c < pattern->col; ++c) {
            if (pattern->matrix[static_cast<std::size_t>(c + r * pattern->col)] == 0) continue;
            Chip* chip = gameBoard.CreateChip(gameObject());
            // Centres the grid on the object. With 3 columns, x is -1, 0 and 1 square widths; with
            // 2 rows, y is +0.5 and then -0.5 square heights, so row 0 is on top.
            chip->transform().setLocalPosition({sw * (static_cast<float>(c) - static_cast<float>(pattern->col - 1) / 2),
                                                sh * (static_cast<float>(pattern->row - 1) / 2 - static_cast<float>(r)), 0});
            chip->index = c + r * pattern->col;
            chip->spriteRenderer->sortingOrder = GameBoard::BLOCK_SORTING_ORDER;
            chips.push_back(chip);
        }
    homePosition = transform().localPosition();
    curScale = 0;
    transform().setLocalScale(engine::Vec3{0, 0, 1});
    state = STATE::WAITING_START;
}

void Block::startDisplaying() {
    scaleAnimationTime = 0;
    isInScaleAnimation = true;
    state = STATE::INITIAL_ANIMATION;
    stateTime = 0;
}

void Block::startInteraction() {
    setScale(gameSettingData.scaleInSlot);
    state = STATE::WAITING_INTERACTION;
}

void Block::startMoving(engine::Vec2 pos) {
    isInScaleAnimation = false;
    state = STATE::MOVING;
    stateTime = 0;
    transform().setLocalPosition({pos.x, pos.y, 0});
}

void Block::moveTo(engine::Vec2 pos) { transform().setLocalPosition({pos.x, pos.y, 0}); }

// A drag shorter than ANIMATION_DURATION hasn't reached full size yet, so the scale is forced to
// 1.
void Block::settle() { setScale(1); }

void Block::returnToHome() {
    isInScaleAnimation = false;
    startPosition = transform().localPosition();
    state = STATE::RETURNNING;
    stateTime = 0;
}

void Block::setLocatable(bool value) {
    locatable = value;
    for (Chip* c : chips)
        if (c) c->setAlpha(value ? 1.0f : 0.5f);
}

void Block::setEnabled(bool value) {
    isEnabled = value;
    // Enabling also makes the piece locatable and its chips opaque, so a caller wanting it enabled
    // but not locatable must call setLocatable(false) afterwards.
    setLocatable(value);
}

float Block::getWidth() const { return GameBoard::squareWidth * static_cast<float>(pattern->col); }
float Block::getHeight() const { return GameBoard::squareHeight * static_cast<float>(pattern->row); }

Chip* Block::getChipAt(int x, int y) const {
    // The column check matters because an index would wrap into the next row: with 2 columns, x =
    // 2, y = 0 would find the chip at (0, 1).
    if (!pattern || x < 0 || y < 0 || x >= pattern->col || y >= pattern->row || chips.empty()) return nullptr;
    return getChipAtIndex(x + y * pattern->col);
}

Chip* Block::getChipAtIndex(int index) const {
    // The list skips empty cells, so a position in it is not a matrix index: the first chip of
    // shape 6 has index 1.
    for (Chip* c : chips)
        if (c && c->index == index) return c;
    return nullptr;
}

void Block::clearChips() {
    // Chips that have been moved under another parent are only forgotten here; those still under
    // the piece are destroyed.
    for (Chip* c : chips)
        if (c && c->gameObject()->isChildOf(gameObject())) c->gameObject()->destroy();
    chips.clear();
}

void Block::MyUpdate() {
    const float T = ANIMATION_DURATION;
    const float s = gameSettingData.scaleInSlot;
    const float dt = context().time().deltaTime();
    switch (state) {
        case STATE::INITIAL_ANIMATION:
            // The growth code after this switch clears the flag, so the state changes on the
            // update after the growth ends.
            if (!isInScaleAnimation) state = STATE::WAITING_INTERACTION;
            break;
        case STATE::MOVING:
            stateTime += dt;
            // Grows linearly from slot scale to 1. If s were 0.5, 0.05 s into the 0.2 s would give
            // 0.5 + 0.25 * 0.5 = 0.625.
            if (stateTime < T) setScale(s + (stateTime / T) * (1 - s));
            else if (curScale < 1) setScale(1);
            break;
        case STATE::RETURNNING: {
            stateTime += dt;
            if (stateTime < T) {
                float t = stateTime / T;
                engine::Vec3 p = transform().localPosition();
                p.x = startPosition.x + t * (homePosition.x - startPosition.x);
                p.y = startPosition.y + t * (homePosition.y - startPosition.y);
                transform().setLocalPosition(p);
                setScale(s + (1 - t) * (1 - s));
            } else {
                // A frame seldom ends exactly at T, so the last step sets the exact home position
                // and slot scale.
                transform().setLocalPosition(homePosition);
                setScale(s);
                state = STATE::WAITING_INTERACTION;
            }
            break;
        }
        default: break;
    }
    if (isInScaleAnimation) {
        scaleAnimationTime += dt;
        if (scaleAnimationTime >= T) {
            setScale(s);
            isInScaleAnimation = false;
        } else {
            setScale((scaleAnimationTime / T) * s);
        }
    }
}

void Block::dumpFields(nlohmann::json& out) const {
    out["state"] = static_cast<int>(state);
    out["patternID"] = pattern ? pattern->ID : -1;
    out["slot"] = slot;
    out["curScale"] = curScale;
    out["locatable"] = locatable;
    out["isEnabled"] = isEnabled;
    out["chipCount"] = chips.size();
}

}  // namespace Assets::Scripts::GameSean
