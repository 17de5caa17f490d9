/*
 * Carries a full line from its marking to the removal of its chips. addScore() has to run while
 * the marks are still set, because it finds the erased cats by them. eraseChips() then moves a
 * wave over the board, frame by frame, with counter as the current diagonal, and each mark is
 * handed over to the chip's own state. When the wave is through, a new deal may start at once; the
 * chips are deleted together once all have stopped, and onBlockDeleted() decides how play goes on.
 */
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "game/balance/GameBalance.h"
#include "game/balance/IScore.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/Chip.h"
#include "game/gameplay/GameBoard.h"
#include "game/gameplay/GameStatus.h"
#include "game/chara/GetCharaScore.h"
#include "game/gameplay/GetScore.h"
#include "engine/ui/Canvas.h"
#include "game/gameplay/SpecialScoreCat.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/ScoreManager.h"

// Full rows and columns: marking, scoring, the diagonal erase wave and the removal of
// the erased chips.

namespace Assets::Scripts::GameSean {

// Marking leaves the chips in place, so a row and a column that cross both count: 2 lines from 19
// squares.
int GameBoard::markDeletableChips() {
    int lines = 0;
    auto mark = [&](auto squareAt) {
        for (int i = 0; i < 10; ++i)
            if (!squareAt(i).chip) return;
        for (int i = 0; i < 10; ++i) squareAt(i).state = Square::STATE::WAITING_ERASE;
        ++lines;
    };
    for (int x = 0; x < 10; ++x) mark([&](int y) -> Square& { return square(x, y); });
    for (int y = 0; y < 10; ++y) mark([&](int x) -> Square& { return square(x, y); });
    return lines;
}

void GameBoard::addScore(int lines, Chip* centerChip) {
    using Mirubo::GameBalance::GameBalance;
    const Mirubo::GameBalance::IScore* settings = GameBalance::Score();
    const int gain = isTutorial || !settings ? 0 : settings->GetLine() * lines + GameStatus::AddBonusScore(lines);
    scoreBox = SCORE_BOX(centerChip ? centerChip->transform().position() : engine::Vec3{}, gain);
    setScore(engine::addSaturated(score(), gain));
    if (isTutorial || !settings) return;

    bool recompute = false;
    for (Square& sq : squares) {
        Chip* chip = sq.chip.get();
        if (sq.state != Square::STATE::WAITING_ERASE || !chip || !chip->hasCat) continue;
        const int catScore = std::max(0, settings->GetCharaScore(chip->charaID));
        setScore(engine::addSaturated(score(), catScore));
        charaScoreBoxes.emplace_back(chip->transform().position(), catScore);
        // Entered in openedCats at once, so a second chip with the same new cat in this clear
        // scores too but is not announced again.
        if (!isCatKnown(chip->charaID)) {
            openedCats.push_back(chip->charaID);
            newCatStock.push_back(chip->charaID);
            recompute = true;
        }
    }
    // A cat erased before its arrival was shown has been scored and found just now.
    forgetErasedCatChips();
    // Follows the cat scores, so their points count towards the level's target.
    const bool unlocked = levelStep(*settings);
    if (specialScoreCat) specialScoreCat->EraseLineAndRowTotal(lines);
    if (!hasBestScoreDisplayed && ScoreManager::isBestScore(score())) {
        hasBestScoreDisplayed = true;
        if (specialScoreCat) specialScoreCat->BestScore();
    }
    if (recompute || unlocked) setAvailableChara();
    putCatsInBlocks();
    if (unlocked && !newCatChips.empty()) {
        // The newly unlocked cat takes the first chip waiting for a cat and flies in from the target display.
        newAppearanceChip = newCatChips.front();
        // Off the list, the chip gets no flight from scoreAnimation(); its cat arrives through
        // UnlockUICallBack() instead.
        newCatChips.erase(newCatChips.begin());
        newAppearanceChip->charaID = settings->GetUnLockLatestChara();
    }
    scoreAnimation();
}

void GameBoard::scoreAnimation() {
    engine::GameObject* canvas = mainCanvas ? mainCanvas->gameObject() : nullptr;
    // The line-score popup shows only when cats go into chips: it is the point they fly from.
    if (!newCatChips.empty() && canvas) {
        const Mirubo::GameBalance::IScore* settings = Mirubo::GameBalance::GameBalance::Score();
        engine::Ref<GameBoard> self(this);
        std::vector<GetScore::GetCharaTargetSetting> targets;
        for (auto& ref : newCatChips) {
            Chip* chip = ref.get();
            if (!chip) continue;
            const int id = chip->charaID;
            // The cat unlocked by this game's level arrives by its own flight, not as a find.
            const bool unlockedNow = IsCompletedLevel && settings && id == settings->GetUnLockLatestChara();
            const bool isNewCat = !isCatKnown(id) && id != 1 && !unlockedNow;
            engine::Ref<Chip> keep(chip);
            targets.push_back({chip->transform().position(), [self, keep] {
                                   // A chip erased while its cat was on the way is left alone.
                                   if (self && self->isChipStaying(keep.get())) keep->enableAnimation = true;
                               },
                               isNewCat});
        }
        GetScore::CreateAndShow(scoreBox.pos, scoreBox.score, std::move(targets), canvas, nullptr);
    }
    if (canvas)
        for (const SCORE_BOX& box : charaScoreBoxes) GetCharaScore::CreateAndShow(box.pos, box.score, GetCharaScore::Pos::Top, canvas);
    // Both lists belong to one clear; entries left over would be shown again by the next.
    charaScoreBoxes.clear();
    newCatChips.clear();
}

bool GameBoard::isCatKnown(int charaID) const {
    return ProgressManager::isCatOpened(charaID) ||
           std::find(openedCats.begin(), openedCats.end(), charaID) != openedCats.end();
}

bool GameBoard::eraseChips() {
    bool busy = false;
    if (counter >= 0) {
        // x + y is constant on a diagonal, and 0 to 18 covers all 19 of them; at 12, y runs from 3
        // to 9 with x from 9 to 3. A negative counter skips the wave and reports it finished.
        for (; counter < 19; ++counter) {
            busy = false;
            bool fading = false;
            for (int y = 0; y <= 9; ++y) {
                const int x = counter - y;
                if (x < 0 || x > 9) continue;
                Square& sq = square(x, y);
                Chip* chip = sq.chip.get();
                if (!chip) continue;
                if (chip->state == Chip::STATE::ERASED) fading = true;
                else if (chip->state == Chip::STATE::ERASIING) busy = true;
                else if (sq.state == Square::STATE::WAITING_ERASE) {
                    sq.state = Square::STATE::EMPTY;
                    chip->erase(playSpundCounter == 0);
                    // The counter goes 0, 1, 0, 1, so every second chip is erased with true.
                    playSpundCounter = playSpundCounter == 0 ? 1 : playSpundCounter - 1;
                    // The chip at (0, 0) gets 230 and the one at (9, 9) gets 131, so each has its
                    // own order and all are drawn above the waiting pieces at 120.
                    chip->spriteRenderer->sortingOrder = ERASING_CHIP_SORTING_ORDER + 110 - (x + 10 * y);
                    busy = true;
                }
            }
            // The wave stays here while chips are erasing and none has reached ERASED; the first
            // one that has lets the next diagonal start in the same call.
            if (busy && !fading) return true;
        }
    }
    return busy;
}

void GameBoard::ErasingChipsInUpdate() {
    if (eraseChips()) return;
    if (blocks.empty() && !isTutorial) {
        // createBlocks() sets CREATING_BLOCK; this flag makes the deal end in the wait for the
        // erased chips instead of a game over.
        waitingBlocksCleared = true;
        createBlocks();
        return;
    }
    state = STATE::WAITING_CHIPS_CLEARD;
}

bool GameBoard::eraseStoppedChips() {
    // All or nothing: one chip still on its way out keeps every stopped chip on the board.
    for (const Square& sq : squares)
        if (Chip* c = sq.chip.get(); c && (c->state == Chip::STATE::ERASIING || c->state == Chip::STATE::ERASED))
            return false;
    bool removed = false;
    for (Square& sq : squares)
        if (Chip* c = sq.chip.get(); c && c->state == Chip::STATE::STOPPED) {
            deletehip(c);
            sq.clear();
            removed = true;
        }
    return removed;
}

// Runs after the removal and after each closed announcement. The pieces are tested for a fit only
// when no cat is left to announce.
void GameBoard::onBlockDeleted() {
    // Every cat found in this erase is announced, one after another, before play resumes.
    if (!newCatStock.empty()) showNewCat(newCatStock.front());
    else if (!canPutBlocksInSlots()) gameOver();
    else state = STATE::WAITING_INTERACTION;
}

}  // namespace Assets::Scripts::GameSean
