#include "engine/core/Log.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/Chip.h"
#include "game/gameplay/GameBoard.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/ResumeManager.h"
#include "game/persistence/SaveManager.h"
#include "game/persistence/ScoreManager.h"

// The game in progress as a snapshot: written when the app goes to the background,
// rebuilt when the board scene starts again.

namespace Assets::Scripts::GameSean {

namespace {
/// A chip whose erasing has begun was already scored at its placement.
bool erasingStarted(const Chip& c) { return c.state >= Chip::STATE::ERASIING; }
}  // namespace

void GameBoard::onApplicationPause(bool paused) {
    if (!paused || isTutorial) return;
    // The meta-data manager saves the scores and the progress at the same pause; written
    // twice, their backups would only ever hold this very state.
    if (SaveManager::Intc()) writeSnapshot();
    else saveToResume();
}

void GameBoard::saveToResume() {
    if (isTutorial) return;
    writeSnapshot();
    try {
        ScoreManager::save();
        ProgressManager::save();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("the records could not be saved with the game in progress: ") + e.what());
    }
}

void GameBoard::writeSnapshot() {
    ResumeData& r = ResumeManager::resumeData;
    r.state = static_cast<int>(state);
    r.initialLevel = initialLevel;
    r.curLevel = curLevel;
    r.score = score();
    r.eraseStock = eraseStock;
    r.waitingBlocksCleared = waitingBlocksCleared;
    r.itemChangeHasGot = itemChangeHasGot;
    r.displayingCanNotSet = isDisplayingCanNotSetBlockDialog;
    r.isComplete = IsCompletedLevel;
    r.squareItems.clear();
    for (const Square& sq : squares) {
        const Chip* c = sq.chip.get();
        // A chip already on its way out is stored as no chip, so it neither comes back nor scores twice.
        const bool chip = c && !erasingStarted(*c);
        const int type = !chip ? -1 : c->hasCat ? c->charaID : 0;
        r.squareItems.emplace_back(static_cast<int>(sq.state), type, chip && c->hasCat);
    }
    r.blockItems.clear();
    for (const Block* b : blocks) r.blockItems.emplace_back(b->slot, static_cast<int>(b->state), b->pattern->ID, b->locatable);
    r.openedCats = openedCats;
    moveRecorder.paused();
    try {
        ResumeManager::save();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("the game in progress could not be saved: ") + e.what());
    }
}

bool GameBoard::resume() {
    if (isTutorial || !ResumeManager::load()) return false;
    const ResumeData& r = ResumeManager::resumeData;
    clearAllView();
    state = static_cast<STATE>(r.state);
    initialLevel = r.initialLevel;
    setScore(r.score);
    eraseStock = r.eraseStock;
    // The erase that was running is not restored, so nothing is left waiting for it.
    waitingBlocksCleared = false;
    itemChangeHasGot = r.itemChangeHasGot;
    IsCompletedLevel = r.isComplete;
    curLevel = initialLevel;
    hasBestScoreDisplayed = ScoreManager::isBestScore(score());
    for (std::size_t i = 0; i < r.squareItems.size() && i < squares.size(); ++i) {
        const SquareItem& item = r.squareItems[i];
        Square& sq = squares[i];
        const int x = static_cast<int>(i % 10), y = static_cast<int>(i / 10);
        // Squares still marked for erasing were scored at placement: they come back empty.
        if (item.state == static_cast<int>(Square::STATE::WAITING_ERASE)) {
            sq.clear();
            continue;
        }
        sq.state = static_cast<Square::STATE>(item.state);
        if (item.type < 0) continue;
        Chip* chip = CreateChip(gameObject());
        chip->transform().setLocalPosition(getChipPositionOnBoard(x, y));
        chip->charaID = item.type;
        chip->hasCat = item.hasCat;
        chip->enableAnimation = true;
        chip->state = Chip::STATE::NORMAL;
        chip->setOrgSortingOrder(CHIP_SORTING_ORDER + y);
        sq.chip = chip;
    }
    for (const BlockItem& item : r.blockItems) {
        Block* b = createBlockAtSlot(item.patternID, item.slot);
        if (!b) continue;
        b->setLocatable(item.locatable);
        b->startDisplaying();
    }
    openedCats.clear();
    for (int id : r.openedCats) {
        // Only cats that exist become collection bits at the game's end.
        if (id >= 1 && id <= ResumeManager::CHARA_COUNT) openedCats.push_back(id);
        else engine::Log::error("saved game: found cat " + std::to_string(id) + " does not exist and was dropped");
    }
    moveRecorder.resumeGame(context());
    initUnlockUI();
    // The level this game completed counts before anything can end it.
    if (IsCompletedLevel) curLevel = r.curLevel;
    setAvailableChara();
    // The snapshot stays until a newer one replaces it or the game ends, so a kill before
    // the next pause still finds this game.
    if (blocks.empty()) {
        // Saved while the erase after the last piece ran: the pieces it would have dealt.
        createBlocks();
    } else if (canPutBlocksInSlots()) {
        state = STATE::WAITING_INTERACTION;
    } else {
        // Nothing fits in the game that was kept: the game-over dialog opens at once.
        OpenCanNotSetBlockDialog();
    }
    return true;
}

}  // namespace Assets::Scripts::GameSean
