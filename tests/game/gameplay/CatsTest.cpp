/*
 * Drives a board through placements and checks how cats arrive, score, get recorded and get
 * unlocked. Cleared lines add to `eraseStock`; free chips turn that stock into cats, and stock
 * that finds no chip waits for later placements. An erased cat scores at placement and, when not
 * found before, enters `openedCats` for the record and `newCatStock` for the dialogs. Completing a
 * level raises `curLevel` and may reserve a waiting chip in `newAppearanceChip`, to which the
 * unlocked cat flies later.
 */
#include "PlayFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/chara/CharaGoToChip.h"
#include "game/chara/GetCharaScore.h"
#include "game/chara/HowManyScoreForUnLock.h"
#include "game/dialog/Dialog.h"
#include "game/gameplay/GetScore.h"
#include "game/lang/GameStrings.h"
#include "game/scenes/SceneCommon.h"

using namespace gameplaytest;

namespace {

/// The board in play with its canvas, the target display, the popups and the flying cats.
struct Cats : Play {
    engine::Canvas* canvas = nullptr;
    // The canvas comes first because the board, the dialogs and the target display are all handed
    // it; the popup templates are registered before a test makes its first placement.
    Cats() {
        SceneCommon::mainCamera();
        canvas = engine::GameObject::create(ctx, "Canvas")->addComponent<engine::Canvas>();
        board->mainCanvas = canvas;
        Dialog::DefaultParent = canvas->gameObject();
        GetScore::registerTemplate(ctx.prefabs());
        GetCharaScore::registerTemplate(ctx.prefabs());
        GameScene::buildTargetDisplay(board, canvas->gameObject());
        frames(1);
    }
    HowManyScoreForUnLock& display() const { return *board->UnlockUI; }
    /// Starts the level `level` with `accumulated` points from earlier games.
    void atLevel(int level, int accumulated) {
        // The level is set before `setAvailableChara`, which works out the cats from `curLevel`,
        // and the points before the display reads `totalScore()`.
        board->curLevel = board->initialLevel = level;
        ScoreManager::setAccumulatedScore(accumulated);
        board->setAvailableChara();
        display().Initarize(board->totalScore(), Mirubo::GameBalance::GameBalance::Score()->GetScoreForLevel());
    }
    void giveCat(int x, int y, int cat) {
        // The square must already hold a chip: the result is used without a null check, so fill
        // the row or column first.
        Chip* c = board->getChipAt(x, y);
        c->hasCat = true;
        c->charaID = cat;
    }
    /// Frames until the erase (and any new deal) is over and the board waits for the player or a
    /// dialog (at most 5 s).
    void settle() {
        using S = GameBoard::STATE;
        // Running out of frames is not reported, so a caller that relies on the outcome has to
        // check `state` itself.
        for (int i = 0; i < 200 && (board->state == S::ERASING_CHIPS || board->state == S::WAITING_CHIPS_CLEARD ||
                                    board->state == S::CREATING_BLOCK);
             ++i)
            frames(1);
    }
    /// The open message dialog once it takes presses, or null.
    Dialog* openDialog() {
        frames(15);
        // Looks at direct children of the canvas only, and passes over a dialog about to be
        // destroyed so that the one just closed is not taken for the next.
        for (engine::GameObject* o : canvas->gameObject()->children())
            if (auto* d = o->getComponent<Dialog>(); d && !o->destroyPending() && d->ButtonsLive()) return d;
        return nullptr;
    }
    int flyingCats() const {
        int n = 0;
        // A flight counts while its end callback is set; objects without one are not flying.
        for (auto* cat : CharaGoToChip::get()->gameObject()->getComponentsInChildren<CharaGoToChipObject>())
            n += cat->EndAnimCallBack ? 1 : 0;
        return n;
    }
    int activeScorePopups() const {
        int n = 0;
        for (auto* p : canvas->gameObject()->getComponentsInChildren<GetScore>()) n += p->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    std::vector<Chip*> chipsWithCats() const {
        std::vector<Chip*> out;
        for (const Square& sq : board->squares)
            if (Chip* c = sq.chip.get(); c && c->hasCat) out.push_back(c);
        return out;
    }
};

}  // namespace

// At level L cats 1 to L + 1 are unlocked. At level 9 with 3 and 5 found, the newest five are 6 to
// 10, and of the older 1 to 5 only 1, 2 and 4 are still missing, which gives the eight expected.
TEST_F(Cats, TheNewestFiveAndEveryOlderCatNotYetFoundMayAppear) {
    struct Case {
        int level;
        std::vector<int> found;
        std::vector<int> expected;
    };
    const std::vector<Case> cases{
        {0, {}, {1}},
        {0, {1}, {1}},
        {9, {3, 5}, {1, 2, 4, 6, 7, 8, 9, 10}},
        {4, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
        {19, {}, {}},  // filled below: every cat
    };
    for (const Case& c : cases) {
        // Progress is shared static state, so each case starts from an empty record or the cats of
        // the case before would still count as found.
        ProgressManager::progressData = ProgressData();
        for (int id : c.found) ProgressManager::setCatOpened(id);
        board->curLevel = c.level;
        board->setAvailableChara();
        std::vector<int> expected = c.expected;
        if (c.level == 19)
            for (int id = 1; id <= 20; ++id) expected.push_back(id);
        EXPECT_EQ(board->eavailableCharaIDs.CharaIDs, expected) << "level " << c.level;
        EXPECT_EQ(board->eavailableCharaIDs.MaxLength, static_cast<int>(expected.size()));
    }
    board->curLevel = 0;
    board->setAvailableChara();
    for (int i = 0; i < 50; ++i) ASSERT_EQ(board->eavailableCharaIDs.GetID(), 1) << "only cat 1 is unlocked";
}

TEST_F(Cats, LinesWithNoFreeChipWaitInStockAndBecomeCatsWithTheNextPlacements) {
    fillRow(9, {9});
    fillColumn(9, {9});
    // Cat 1 is marked as found below, so these 18 erased cats open no dialog and the board can get
    // back to waiting for the player.
    for (int i = 0; i < 9; ++i) giveCat(i, 9, 1), giveCat(9, i, 1);
    ProgressManager::setCatOpened(1);
    place(0, 9, 9);
    EXPECT_EQ(board->eraseStock, 2) << "every chip outside the lines has a cat (there is none)";
    EXPECT_TRUE(board->newCatChips.empty());
    frames(3);
    // The extra stock rules out an empty stock as the reason for the 0; it is taken off again so
    // that the two lines' own stock is what the later placements use.
    board->eraseStock += 3;
    EXPECT_EQ(board->putCatsInBlocks(), 0) << "chips being erased are never chosen";
    board->eraseStock -= 3;
    settle();
    ASSERT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION);

    board->createChipAt(0, 0, 0);  // made on the board, not placed: never a cat's chip
    // Stock goes 2 to 1 here and 1 to 0 at the next placement, one cat for each placed chip.
    place(0, 4, 4, 1);
    EXPECT_EQ(board->eraseStock, 1);
    ASSERT_EQ(chipsWithCats().size(), 1u);
    EXPECT_EQ(chipsWithCats()[0], board->getChipAt(4, 4));
    EXPECT_EQ(activeScorePopups(), 1) << "stock is left: the arrival shows at once, from the popup";
    place(0, 6, 6, 2);
    EXPECT_EQ(board->eraseStock, 0);
    EXPECT_EQ(chipsWithCats().size(), 2u);
    EXPECT_EQ(board->newCatChips.size(), 1u) << "stock used up: the arrival waits for the next clear";
    EXPECT_FALSE(board->getChipAt(0, 0)->hasCat);
}

// Cat 2 is erased twice and scores 150 both times, yet is listed once; cat 1 scores its 100 but is
// not listed, being found already. That leaves 2 and 4, in the order they lie along the row.
TEST_F(Cats, CatsFoundInAClearScoreAreRecordedOnceAndAnnouncedInOrder) {
    fillRow(9, {0});
    giveCat(3, 9, 2);
    giveCat(5, 9, 2);
    giveCat(7, 9, 4);
    giveCat(8, 9, 1);
    ProgressManager::setCatOpened(1);
    place(0, 0, 9);
    EXPECT_EQ(board->score(), 100 + 150 + 150 + 250 + 100) << "the line and every cat in it";
    EXPECT_EQ(board->openedCats, (std::vector<int>{2, 4}));
    EXPECT_EQ(board->newCatStock, (std::vector<int>{2, 4}));
    int popups = 0;
    for (auto* p : canvas->gameObject()->getComponentsInChildren<GetCharaScore>()) {
        ++popups;
        // The four cats share row 9, so the height of its first square serves for every popup.
        EXPECT_NEAR(p->TargetPos.y, board->getChipPositionOnBoard(0, 9).y + p->OffsetY, 1e-4f) << "above its chip";
    }
    EXPECT_EQ(popups, 4) << "one score popup per erased cat";

    settle();
    EXPECT_EQ(board->state, GameBoard::STATE::SHOWING_DIALOG);
    // The cat stays at the front of `newCatStock` while its dialog is open and leaves after the
    // press, so the next turn of the loop finds the following cat there.
    for (int cat : {2, 4}) {
        Dialog* d = openDialog();
        ASSERT_TRUE(d) << "cat " << cat;
        EXPECT_EQ(d->MySetting.TitleTxt, GameStrings::UNLOCK_NEW_CAT().load());
        EXPECT_FALSE(d->MySetting.ContetsTxt.empty()) << "the cat's name";
        EXPECT_EQ(board->newCatStock.front(), cat);
        EXPECT_EQ(board->state, GameBoard::STATE::SHOWING_DIALOG) << "play waits";
        d->LeftBtn->onClick.invoke();
        frames(20);
    }
    EXPECT_TRUE(board->newCatStock.empty());
    EXPECT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION);
    EXPECT_EQ(board->openedCats, (std::vector<int>{2, 4})) << "stored at the game's end, not before";
    EXPECT_FALSE(ProgressManager::isCatOpened(2));
}

// The display shows 50 points to go at 2950, so the line's 100 alone completes the level. The
// whole row is erased and nothing else lies on the board, which leaves no chip to reserve.
TEST_F(Cats, ACompletedLevelWithNoChipWaitingShowsTheCompletionAndFliesNothing) {
    atLevel(0, 2950);
    EXPECT_EQ(display().ViewScore, 50);
    fillRow(9, {0});
    for (int x = 1; x < 10; ++x) giveCat(x, 9, 1);
    ProgressManager::setCatOpened(1);
    place(0, 0, 9);
    EXPECT_TRUE(board->IsCompletedLevel);
    EXPECT_EQ(board->curLevel, 1);
    EXPECT_FALSE(board->newAppearanceChip) << "no chip received a cat";
    EXPECT_EQ(board->eavailableCharaIDs.CharaIDs, (std::vector<int>{1, 2})) << "cat 2 may now appear";
    for (int i = 0; i < 120; ++i) {
        frames(1);
        ASSERT_EQ(flyingCats(), 0);
    }
    EXPECT_TRUE(display().IsCompleted);
    EXPECT_TRUE(display().ComleteTxt->gameObject()->activeSelf());
}

TEST_F(Cats, TheUnlockedCatTakesTheFirstWaitingChipAndFliesInFromTheDisplay) {
    atLevel(0, 2950);
    fillRow(9, {0});
    // Row 0 keeps eight chips that the clear of row 9 does not touch; one of them can be reserved.
    fillRow(0, {0, 1});
    place(0, 0, 9);
    Chip* reserved = board->newAppearanceChip.get();
    ASSERT_TRUE(reserved);
    EXPECT_EQ(reserved->charaID, 2) << "the unlocked cat, though only cat 1 was drawn before";
    EXPECT_FALSE(reserved->enableAnimation);
    // Stays -1 if no flight is ever seen, which then fails the time check below. At 0.025 s a
    // frame, the 1.8 s bound is about frame 72.
    int flightSeen = -1;
    for (int i = 0; i < 160 && !reserved->enableAnimation; ++i) {
        frames(1);
        if (flyingCats() > 0 && flightSeen < 0) flightSeen = i;
    }
    EXPECT_TRUE(reserved->enableAnimation) << "the chip wakes up when the cat is inside";
    EXPECT_GE(flightSeen * 0.025f, 0.7f + 0.3f + 0.4f + 0.5f - 0.1f) << "after the count-down and the completion";
    EXPECT_FALSE(board->newAppearanceChip);
}

TEST_F(Cats, AReservedChipErasedBeforeItsFlightLosesNothing) {
    atLevel(0, 2950);
    fillRow(9, {0});
    fillRow(0, {0, 1});
    place(0, 0, 9);
    // A `Ref` tests false once its chip is gone, which the end of the test relies on; a plain
    // pointer would dangle.
    engine::Ref<Chip> reserved = board->newAppearanceChip;
    ASSERT_TRUE(reserved);
    settle();
    ASSERT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION);
    ASSERT_EQ(flyingCats(), 0) << "the unlock flight is still to come";
    const int before = board->score();
    // Two single chips fill the gaps at columns 0 and 1, completing row 0 before the flight
    // begins.
    place(0, 0, 0, 1);
    place(0, 1, 0, 2);  // row 0 is full: the reserved chip goes with it
    EXPECT_EQ(board->score(), before + 100 + 150) << "the line and the unlocked cat 2";
    EXPECT_EQ(board->openedCats, (std::vector<int>{2}));
    EXPECT_FALSE(board->newAppearanceChip);
    for (int i = 0; i < 160; ++i) {
        frames(1);
        ASSERT_EQ(flyingCats(), 0) << "no flight to a chip that is gone";
    }
    EXPECT_FALSE(reserved) << "the chip was erased and removed";
    EXPECT_TRUE(display().IsCompleted);
}

TEST_F(Cats, TheLastLevelStepUnlocksTheTwentiethCat) {
    // The total starts 100 short, so one plain line lands exactly on 2551300: reaching the figure
    // is enough to complete the step, without passing it.
    atLevel(18, 2551300 - 100);
    fillRow(9, {0});
    fillRow(0, {0, 1});
    place(0, 0, 9);
    EXPECT_TRUE(board->IsCompletedLevel);
    EXPECT_EQ(board->curLevel, 19);
    ASSERT_TRUE(board->newAppearanceChip);
    EXPECT_EQ(board->newAppearanceChip->charaID, 20);
}
