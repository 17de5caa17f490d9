/*
 * Sets up the 10 x 10 board, deals three pieces at a time and steps the game once per frame by its
 * state. awake() works out the geometry, then resumes a saved game or deals a new one; start()
 * connects the buttons; update() runs the step for the current state. A piece is recorded both in
 * blocks and in its slot, and the create and delete methods change the two together. After the
 * last piece of a deal has appeared, play opens, waits for erased chips to go, or ends.
 */
#include "game/gameplay/GameBoard.h"

#include "game/mediation/MiruboMediation.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "game/gameplay/ItemCounter.h"
#include "game/balance/GameBalance.h"
#include "game/balance/IScore.h"
#include "game/chara/HowManyScoreForUnLock.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/BlockPattern.h"
#include "game/gameplay/Chip.h"
#include "game/gameplay/GameUtility.h"
#include "game/gameplay/Slot.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/ResumeManager.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/ScoreManager.h"
#include "game/audio/GameSoundsNames.h"
#include "game/audio/IGameSound.h"

namespace Assets::Scripts::GameSean {

void GameBoard::awake() {
    setUpBoard();
    // initGameData() copies initialLevel back into curLevel, so the level has to be read from the
    // progress before that call.
    curLevel = initialLevel = ProgressManager::getCatLevel();
    initGameData();
    if (isTutorial) return;
    ProgressManager::addGamesPlayed();
    // The item counter on the item button joins here with the exchange item.
    Mirubo::GameBalance::GameBalance::Initarize(this);
    initUnlockUI();
    Mirubo::GameBalance::GameBalance::StartGame();
    // A resumed game skips the rest, so it is not recorded as a new one and gets no second deal.
    if (ResumeManager::hasSaved() && resume()) return;
    moveRecorder.beginGame(context(), curLevel, ScoreManager::getAccumulatedScore());
    SaveManager::StartGame();
    createBlocks();
}

void GameBoard::setUpBoard() {
    totalWidth = DEFAULT_BOARD_WIDTH;
    totalHeight = DEFAULT_BOARD_HEIGHT;
    engine::Vec3 bp{};
    if (board) {
        bp = board->transform().localPosition();
        if (auto* r = board->getComponent<engine::SpriteRenderer>(); r && r->sprite) {
            // The world scale is used, so scaling by a parent of the board also counts; without a
            // sprite the default size stays.
            engine::Vec3 s = board->transform().lossyScale();
            totalWidth = r->drawSize().x * s.x;
            totalHeight = r->drawSize().y * s.y;
        }
    }
    squareWidth = totalWidth / 10;
    squareHeight = totalHeight / 10;
    // Squares are stored row by row: x = 3, y = 2 is at index 23, the same formula that square()
    // uses.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) squares[static_cast<std::size_t>(x + 10 * y)] = Square(x, y);
    // The position is the board's centre, so half the size is taken off to get the corner: at x =
    // 0 with the default width 4.9, the rectangle runs from -2.45 to 2.45.
    boardRect = {bp.x - totalWidth / 2, bp.y - totalHeight / 2, totalWidth, totalHeight};
}

void GameBoard::start() {
    if (isTutorial) {
        IGameSound::get(context()).PlaySE(GameSoundsNames::SE::START_GAME);
        return;
    }
    if (!spriteDialogItemChange) spriteDialogItemChange = context().resources().load<engine::Sprite>(ITEM_SPRITE);
    if (counterChange) counterChange->showNumber(ProgressManager::getItemChangeCount());
    // Entered without the title (a start in this scene): the advertising is set up here
    // and the video fetched, so it is ready before the first press.
    if (MiruboMediation& ads = MiruboMediation::instance(context()); !ads.isEndInit()) {
        ads.initialize();
        if (auto* video = ads.rewardBasedVideo()) video->LoadAd();
    }
    // The button handlers hold a reference that they test before use, so a press that arrives
    // after the board is gone does nothing.
    engine::Ref<GameBoard> self(this);
    if (ItemButton)
        ItemButton->onClick.add([self] {
            if (self) self->onItemButtonOn();
        });
    if (MenuButton)
        MenuButton->onClick.add([self] {
            if (self) self->onMenuButtonOn();
        });
    if (!isTutorial) setAvailableChara();
    IGameSound::get(context()).PlaySE(GameSoundsNames::SE::START_GAME);
}

void GameBoard::update() {
    switch (state) {
        case STATE::CREATING_BLOCK: CreateBlockInUpdate(); break;
        case STATE::RETURNING_BLOCK: ReturnBlockInUpdate(); break;
        case STATE::ERASING_CHIPS: ErasingChipsInUpdate(); break;
        case STATE::WAITING_CHIPS_CLEARD:
            // Only the frame that really removes chips returns true; onBlockDeleted() then chooses
            // the next state.
            if (eraseStoppedChips()) onBlockDeleted();
            break;
        case STATE::SHOWING_DIALOG:
        case STATE::GAME_OVER:
        case STATE::TUTORIAL: return;  // no touch handling
        default: break;
    }
    UserTouchInUpdate();
}

void GameBoard::setScore(int value) {
    score_ = value;
    ScoreSubscribe.invoke(value);
}

void GameBoard::initUnlockUI() {
    const Mirubo::GameBalance::IScore* settings = Mirubo::GameBalance::GameBalance::Score();
    if (!UnlockUI || !settings) return;
    // With every cat unlocked there is nothing left to count down: the display shows its completion.
    UnlockUI->Initarize(totalScore(), settings->IsCompletedAllLevel() ? 0 : settings->GetScoreForLevel());
}

int GameBoard::GetBestScore() { return ScoreManager::getBestScore(); }
int GameBoard::GetCurrentScore() { return engine::addSaturated(ScoreManager::getAccumulatedScore(), score_); }

void GameBoard::initGameData() {
    setScore(0);
    eraseStock = 0;
    curLevel = initialLevel;
    newCatStock.clear();
    openedCats.clear();
    clearAllBlocks();
    clearAllChips();
}

void GameBoard::clearAllView() {
    clearAllChips();
    clearAllBlocks();
    clearSlot();
    eraseStock = 0;
}

// --- pieces ------------------------------------------------------------------------

Block* GameBoard::createBlockAtSlot(int patternID, int slot) {
    // The slot number must be 0 to 2. The piece is added to the list and the slot only after
    // init(), so a template without an object or a Block leaves both as they were.
    Slot* s = slots[static_cast<std::size_t>(slot)];
    engine::GameObject* o = blockTemplate.instantiate(gameObject(), s->transform().localPosition());
    if (!o) return nullptr;
    o->transform().setLocalRotation(0);
    Block* block = o->getComponent<Block>();
    if (!block) return nullptr;
    block->init(patternID, *this, slot);
    blocks.push_back(block);
    s->block = block;
    return block;
}

void GameBoard::deteleBlock(Block* block) {
    auto it = std::find(blocks.begin(), blocks.end(), block);
    // A piece that is not in the list is ignored, and its slot is not touched.
    if (it == blocks.end()) return;
    blocks.erase(it);
    slots[static_cast<std::size_t>(block->slot)]->block = nullptr;
    block->gameObject()->setParent(nullptr, true);
    block->gameObject()->destroy();
}

void GameBoard::deteleBlockAndChips(Block* block) {
    block->clearChips();
    deteleBlock(block);
}

// Each deletion takes the front piece out of the list, which is what ends the loop.
void GameBoard::clearAllBlocks() {
    while (!blocks.empty()) deteleBlock(blocks.front());
}

void GameBoard::clearAllBlocksAndChips() {
    while (!blocks.empty()) deteleBlockAndChips(blocks.front());
}

void GameBoard::clearSlot() {
    for (Slot* s : slots)
        if (Block* b = s->block.get()) {
            b->clearChips();
            deteleBlock(b);
        }
}

// The list must be empty on entry, because CreateBlockInUpdate() uses the slot number as an index
// into blocks.
void GameBoard::createBlocks() {
    std::vector<int> ids = Mirubo::GameBalance::GameBalance::BlockIDProvider().GetBlockIDs(SLOT_COUNT);
    moveRecorder.dealt(ids);
    for (int slot = 0; slot < SLOT_COUNT; ++slot) createBlockAtSlot(ids.at(static_cast<std::size_t>(slot)), slot);
    slotCounter = 0;
    blocks.front()->startDisplaying();
    state = STATE::CREATING_BLOCK;
}

void GameBoard::CreateBlockInUpdate() {
    // One piece appears at a time: the next starts only when the current one is ready to be picked
    // up. slotCounter goes 0, 1, 2, and at 3 the deal is over.
    if (blocks[static_cast<std::size_t>(slotCounter)]->state != Block::STATE::WAITING_INTERACTION) return;
    ++slotCounter;
    if (slotCounter >= SLOT_COUNT) {
        state = STATE::WAITING_INTERACTION;
        // Asked even when the answer is not used yet, because the call also dims the pieces that
        // fit nowhere.
        const bool fits = canPutBlocksInSlots();
        // This deal began while erased chips were still on the board, so a missing fit proves
        // nothing yet. onBlockDeleted() asks again once they are removed.
        if (waitingBlocksCleared) {
            waitingBlocksCleared = false;
            state = STATE::WAITING_CHIPS_CLEARD;
        } else if (!fits) {
            gameOver();
        }
        return;
    }
    blocks[static_cast<std::size_t>(slotCounter)]->startDisplaying();
}

void GameBoard::ReturnBlockInUpdate() {
    // The piece reports its own arrival in the slot; a reference that has become empty keeps the
    // state as it is.
    if (movingBlock && movingBlock->state == Block::STATE::WAITING_INTERACTION) state = STATE::WAITING_INTERACTION;
}

void GameBoard::dumpFields(nlohmann::json& out) const {
    out["state"] = static_cast<int>(state);
    out["squareWidth"] = squareWidth;
    out["boardRect"] = {boardRect.x, boardRect.y, boardRect.w, boardRect.h};
    nlohmann::json rows = nlohmann::json::array();
    for (int y = 0; y < 10; ++y) {
        std::string row;
        for (int x = 0; x < 10; ++x) {
            const Square& sq = square(x, y);
            // A square marked for erasing shows x even though its chip is still there.
            row += sq.state == Square::STATE::WAITING_ERASE ? 'x' : sq.chip ? '#' : '.';
        }
        rows.push_back(row);
    }
    out["squares"] = rows;
    out["blocks"] = blocks.size();
    out["score"] = score_;
    out["eraseStock"] = eraseStock;
    out["curLevel"] = curLevel;
    out["IsCompletedLevel"] = IsCompletedLevel;
    out["openedCats"] = openedCats;
    out["newCatStock"] = newCatStock;
    out["availableCats"] = eavailableCharaIDs.CharaIDs;
    out["newCatChips"] = newCatChips.size();
    out["hasNewAppearanceChip"] = static_cast<bool>(newAppearanceChip);
    nlohmann::json cats = nlohmann::json::array();
    for (const Square& sq : squares)
        if (const Chip* c = sq.chip.get(); c && c->hasCat)
            cats.push_back({{"x", sq.x}, {"y", sq.y}, {"id", c->charaID}, {"awake", c->enableAnimation}});
    out["cats"] = cats;
    nlohmann::json ids = nlohmann::json::array();
    for (const Block* b : blocks) ids.push_back(b->pattern ? b->pattern->ID : -1);
    out["patternIDs"] = ids;
    out["items"] = ProgressManager::getItemChangeCount();
    out["itemChangeHasGot"] = itemChangeHasGot;
    out["isDisplayingCanNotSetBlockDialog"] = isDisplayingCanNotSetBlockDialog;
    out["gameOverDialog"] = CanNotSetBlockDialog::IsActive();
}

}  // namespace Assets::Scripts::GameSean
