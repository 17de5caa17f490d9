/*
 * Declares the draggable piece: public state that the board and its effects can use directly, and
 * the calls that move it from one state to the next. init comes first, then startDisplaying, then
 * a startMoving for each drag. Until init has run pattern is null, and getWidth, getHeight and
 * getChipAtCenter must not be called, since they read it unchecked.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/animation/IUpdateExecutor.h"
#include "game/gameplay/BlockPattern.h"
#include "game/gameplay/GameSettingData.h"

namespace Assets::Scripts::GameSean {

class Chip;
class GameBoard;

/// A piece: a few chips (its children) in one of the 23 shapes, waiting in a slot,
/// dragged, or flying back.
class Block : public engine::Component, public IUpdateExecutor {
public:
    // dumpFields writes these as integers, so renumbering them changes the dump.
    enum class STATE { NONE = 0, WAITING_START = 1, INITIAL_ANIMATION = 2, WAITING_INTERACTION = 3, MOVING = 4,
                       RETURNNING = 5, SET = 6 };
    static constexpr float ANIMATION_DURATION = 0.2f;

    explicit Block(GameSettingData setting = {}) : gameSettingData(setting) {}

    GameSettingData gameSettingData;
    // Points into the shared table of BlockPattern::types(); the piece doesn't own it.
    const BlockPattern* pattern = nullptr;
    float width = 0;
    float height = 0;
    bool locatable = false;
    bool isEnabled = true;
    STATE state = STATE::NONE;
    float stateTime = 0;
    std::vector<Chip*> chips;
    engine::Vec3 homePosition;
    // Where the flight home began; returnToHome records it and MyUpdate interpolates from it to
    // homePosition.
    engine::Vec3 startPosition;
    float curScale = 1;
    bool isInScaleAnimation = false;
    float scaleAnimationTime = 0;
    // Board column and row of the pattern's cell (0, 0); a chip at column c, row r belongs to
    // board cell (posX + c, posY + r).
    int posX = 0;
    int posY = 0;
    int slot = 0;

    void init(int patternID, GameBoard& gameBoard, int slot_);
    void startDisplaying();
    void startInteraction();
    void startMoving(engine::Vec2 pos);
    void moveTo(engine::Vec2 pos);
    void settle();
    void returnToHome();
    void setLocatable(bool value);
    void setEnabled(bool value);
    bool isAlive() const { return state == STATE::MOVING; }
    float getWidth() const;
    float getHeight() const;
    Chip* getChipAt(int x, int y) const;
    Chip* getChipAtIndex(int index) const;
    Chip* getChipAtCenter() const { return getChipAtIndex(pattern->center); }
    void clearChips();
    void MyUpdate() override;

    std::string typeName() const override { return "Block"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void setScale(float s);
};

}  // namespace Assets::Scripts::GameSean
