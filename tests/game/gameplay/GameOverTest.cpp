/*
 * Brings a board to the point where no piece fits and follows it from there: the banner, the
 * game-over dialog, then an exchange of the pieces or the end of the game. Buttons are pressed
 * through onClick and frames are stepped to let animations finish, while the fake video answers
 * inside the call that shows it. Progress and score records are static, so a test that checks
 * storage wipes them in memory and loads them back from disk. Later tests call the exchange, the
 * result screen and the item count directly.
 */
#include <cerrno>
#include <limits>
#include <fcntl.h>

#include "BoardFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/gameplay/ChangeBlockEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/audio/IGameSound.h"
#include "game/audio/RecordingGameSound.h"
#include "game/balance/BlockSize.h"
#include "game/dialog/AndroidBackBtn.h"
#include "game/dialog/Dialog.h"
#include "game/gameplay/CanNotSetBlockWall.h"
#include "game/gameplay/ItemCounter.h"
#include "game/lang/GameStrings.h"
#include "game/lang/LangStringLoader.h"
#include "game/mediation/MiruboMediation.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/SaveFileSystem.h"
#include "game/persistence/ScoreManager.h"
#include "game/scenes/GameDefine.h"
#include "game/scenes/SceneChangeManager.h"

using namespace gameplaytest;
using Mirubo::Mediation::MiruboReward;
using Mirubo::Mediation::IRewardBasedVideoAdClient;
using Mirubo::Mediation::LoadingActions;

namespace {

/// A rewarded video that answers at once as set.
struct FakeVideo : engine::Component, IRewardBasedVideoAdClient {
    bool loaded = true;
    // An empty value stands for a video that ended without a reward.
    std::optional<MiruboReward> answer = MiruboReward{"item", 1};
    int shown = 0;
    void AddLoader(const LoadingActions&) override {}
    void RemoveLoader(const LoadingActions&) override {}
    void LoadAd() override {}
    bool IsLoaded() const override { return loaded; }
    // The callback runs before this returns, so a test can check the item count right after the
    // press, without stepping a frame.
    void ShowRewardBasedVideoAd(CallBack cb) override {
        ++shown;
        cb(answer);
    }
};

/// The board with its canvas, banner, badge and the game's popups, in a game where
/// nothing fits.
struct GameOver : BoardFixture {
    FakeVideo* video = nullptr;
    engine::Canvas* canvas = nullptr;

    GameOver() {
        for (int i = 0; i < 9; ++i) ctx.scenes().add("scene " + std::to_string(i), [](engine::Context&) {});
        ProgressManager::progressData = ProgressData();
        // With the item marked as used before, an exchange starts without the first-use
        // explanation. The tests about that explanation set this back to false.
        ProgressManager::setHasItemChangeUsed(true);
        ScoreManager::scoreData = ScoreData();
        ctx.prefabs().add(MiruboMediation::CLIENTS_TEMPLATE, [](engine::GameObject* parent) {
            auto* o = engine::GameObject::create("MiruboMediationClients", parent);
            o->addComponent<FakeVideo>();
            return o;
        });
        // The template has to be registered before this line, since the clients object is expected
        // to carry its FakeVideo here. The pointer lets a test change the answer or the loaded
        // flag later.
        video = MiruboMediation::instance(ctx).clients()->getComponent<FakeVideo>();
        canvas = engine::GameObject::create(ctx, "Canvas")->addComponent<engine::Canvas>();
        board->mainCanvas = canvas;
        Dialog::DefaultParent = canvas->gameObject();
        // The banner and the item counter are given to the board before the game starts, and the
        // tests read both through the board.
        board->canNotSetBlockWall = GameOverTemplates::banner(canvas->gameObject());
        auto* button = engine::GameObject::create(ctx, "ItemButton", canvas->gameObject());
        board->counterChange = GameOverTemplates::itemCounter(button, 64);
        Mirubo::GameBalance::GameBalance::Initarize(board);
        Mirubo::GameBalance::GameBalance::StartGame();
    }

    /// A checkerboard: no 2 x 2 square fits, single chips do.
    void checkerboard() {
        // Chips go where x + y is odd, 50 in all. Any 2 x 2 square then covers two of them: the
        // one at (0,0) meets the chips at (1,0) and (0,1).
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                if ((x + y) % 2) board->createChipAt(0, x, y);
        // Only the state of the squares is set back; the chips stay, and they alone keep the 2 x 2
        // pieces out, as nothingFits() asserts.
        for (auto& sq : board->squares) sq.state = Square::STATE::EMPTY;
    }
    /// Nothing fits: three 2 x 2 squares over a checkerboard.
    void nothingFits() {
        checkerboard();
        for (int slot = 0; slot < 3; ++slot) piece(10, slot);
        board->state = GameBoard::STATE::WAITING_INTERACTION;
        ASSERT_FALSE(board->canPutBlocksInSlots());
    }
    // Sets both inputs that decide what an item press does: the number held and whether this game
    // has already given its video reward. Leaving out the second argument clears an earlier
    // reward.
    void setItems(int n, bool hasGot = false) {
        ProgressManager::setItemChangeCount(n);
        board->itemChangeHasGot = hasGot;
    }
    /// The game over with its banner played out: the dialog is open and taking presses.
    void toGameOverDialog() {
        nothingFits();
        board->gameOver();
        // Longer than the 105 frames after which the table test below finds the banner gone and
        // the dialog open. A failed ASSERT here leaves only this helper, and the calling test goes
        // on.
        frames(120);
        ASSERT_TRUE(CanNotSetBlockDialog::IsActive());
        ASSERT_TRUE(CanNotSetBlockDialog::Intc->ButtonsLive());
    }
    /// The newest message dialog still open, once its buttons take presses.
    Dialog* topDialog() {
        // The frames let a new dialog finish opening and a closed one go. Later children replace
        // earlier ones in the loop, so the last one that is live and not about to be destroyed is
        // returned. The game-over dialog is not found this way: one test expects null while it is
        // open.
        frames(15);
        Dialog* top = nullptr;
        for (engine::GameObject* o : canvas->gameObject()->children())
            if (auto* d = o->getComponent<Dialog>(); d && !o->destroyPending() && d->ButtonsLive()) top = d;
        return top;
    }
    // The frames after the press give the dialog time to close before the caller looks at the
    // board.
    void press(engine::Button* b) {
        b->onClick.invoke();
        frames(15);
    }
    std::vector<int> patternIDs() const {
        std::vector<int> out;
        for (const Block* b : board->blocks) out.push_back(b->pattern->ID);
        return out;
    }
    // Asks the balance tables instead of listing shapes here, so the check follows the same range
    // that defines a small piece.
    static bool small(int id) {
        const auto list = Mirubo::GameBalance::BlockSize::GetInRangeIDs(Mirubo::GameBalance::BlockSizeType::SIZE_2x2);
        return std::find(list.begin(), list.end(), id) != list.end();
    }
    // What must hold after any exchange, from whichever dialog it came: three new small pieces, no
    // game-over dialog, and a board that is creating pieces again.
    void expectExchanged() {
        EXPECT_EQ(board->state, GameBoard::STATE::CREATING_BLOCK);
        ASSERT_EQ(board->blocks.size(), 3u);
        for (int id : patternIDs()) EXPECT_TRUE(small(id)) << id;
        EXPECT_FALSE(CanNotSetBlockDialog::IsActive()) << "the exchange takes the game-over dialog away";
        EXPECT_FALSE(board->isDisplayingCanNotSetBlockDialog);
    }
};

struct GameOverCase {
    const char* name;
    int items;
    bool hasGot;
    // True only when nothing is left to offer: no item is held and the video reward was already
    // taken in this game.
    bool endsAtOnce;
};

struct GameOverTable : GameOver, ::testing::WithParamInterface<GameOverCase> {};

}  // namespace

TEST_P(GameOverTable, TheBannerLeadsToTheDialogOrTheEndOnceAndTakesNoInputMeanwhile) {
    const GameOverCase c = GetParam();
    setItems(c.items, c.hasGot);
    nothingFits();
    board->gameOver();
    // The second call must change nothing, which the single impact sound below confirms.
    board->gameOver();
    EXPECT_EQ(board->state, GameBoard::STATE::SHOWING_DIALOG) << "nothing is dragged under the banner";
    EXPECT_TRUE(board->canNotSetBlockWall->IsOpend);
    // The cast is to a reference, so any other kind of sound would throw here instead of giving
    // null.
    auto& sound = dynamic_cast<RecordingGameSound&>(IGameSound::get(ctx));
    EXPECT_EQ(std::count(sound.lastSE().begin(), sound.lastSE().end(), "IMPACT_Brick_vs_Brick_RR4_mono"), 1);
    // Both buttons are pressed under the banner and must be ignored: the three pieces stay and no
    // menu appears.
    board->onItemButtonOn();
    board->onMenuButtonOn();
    EXPECT_EQ(board->blocks.size(), 3u);
    EXPECT_FALSE(GameSceneMenuDialog::Intc);

    frames(25);  // the banner has dropped
    if (c.endsAtOnce) {
        // The game ended as soon as the banner was down: the board went with its scene.
        EXPECT_EQ(ctx.scenes().activeIndex(), BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::GAMECLEAR));
        EXPECT_TRUE(ScoreManager::scoreData.lastScore.has_value());
        EXPECT_FALSE(CanNotSetBlockDialog::IsActive());
        return;
    }
    // At the same frame where the no-offer case has already changed scene, a game with something
    // to offer must not even have asked for a load.
    EXPECT_FALSE(ctx.scenes().loadPending());
    frames(80);  // and gone again
    EXPECT_FALSE(board->canNotSetBlockWall->gameObject()->activeSelf());
    EXPECT_TRUE(CanNotSetBlockDialog::IsActive());
    EXPECT_TRUE(board->isDisplayingCanNotSetBlockDialog);
    EXPECT_EQ(board->state, GameBoard::STATE::SHOWING_DIALOG);
    const std::string label = CanNotSetBlockDialog::Intc->UseItemBtnTxt->text;
    // The "2" in the other label is the number of items a video gives, the same amount the video
    // test below receives.
    if (c.items > 0) EXPECT_EQ(label, GameStrings::CAN_NOT_SET_BLOCK_DIALOG::USE_ITEM().load());
    else EXPECT_EQ(label, Mirubo::lang::Format(GameStrings::CAN_NOT_SET_BLOCK_DIALOG::USE_ITEM_NOT_HAS().load(), "2"));
    EXPECT_EQ(CanNotSetBlockDialog::Intc->Counter->shownNumber(), c.items);

    // End, pressed twice, ends the game once.
    engine::Button* end = CanNotSetBlockDialog::Intc->CloseBtn;
    end->onClick.invoke();
    end->onClick.invoke();
    EXPECT_EQ(board->state, GameBoard::STATE::GAME_OVER);
    EXPECT_TRUE(ctx.scenes().loadPending());
    EXPECT_FALSE(CanNotSetBlockDialog::IsActive());
    // A call after the end must not bring the banner back, so the count of its sound stays at 1.
    board->gameOver();
    EXPECT_EQ(std::count(sound.lastSE().begin(), sound.lastSE().end(), "IMPACT_Brick_vs_Brick_RR4_mono"), 1);
}

// Holding 3 items outweighs a video already earned, so that case still gets the dialog. The last
// argument turns each case's name into part of the test name, so names must be unique and use only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, GameOverTable,
                         ::testing::Values(GameOverCase{"ItemsHeld", 1, false, false},
                                           GameOverCase{"NoItemsVideoNotEarned", 0, false, false},
                                           GameOverCase{"ItemsHeldVideoEarned", 3, true, false},
                                           GameOverCase{"NoItemsVideoEarned", 0, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameOver, TheFirstUseEverExplainsTheItemAndItsLeftButtonExchanges) {
    ProgressManager::setHasItemChangeUsed(false);
    setItems(1);
    toGameOverDialog();
    CanNotSetBlockDialog::Intc->UseItemBtn->onClick.invoke();
    Dialog* explanation = topDialog();
    ASSERT_TRUE(explanation);
    EXPECT_EQ(explanation->ContetnTxt->text, Mirubo::lang::Format(GameStrings::ITEM_CHANGE::CONTENT().load(), "1"));
    // The flag is set once the explanation is shown, not when the item is used, so the pieces are
    // still the old ones, all of pattern 10.
    EXPECT_TRUE(ProgressManager::getHasItemChangeUsed());
    EXPECT_EQ(board->blocks.size(), 3u);
    EXPECT_EQ(patternIDs(), (std::vector<int>{10, 10, 10})) << "only explained";
    press(explanation->LeftBtn);
    expectExchanged();
    EXPECT_EQ(ProgressManager::getItemChangeCount(), 0);
    // Stored at once: a crash now keeps what was used.
    ProgressManager::progressData = ProgressData();
    ProgressManager::load();
    EXPECT_TRUE(ProgressManager::getHasItemChangeUsed());
    EXPECT_EQ(ProgressManager::getItemChangeCount(), 0);
}

TEST_F(GameOver, TheFirstUseEverClosedByItsRightButtonGoesBackToTheGameOverDialog) {
    ProgressManager::setHasItemChangeUsed(false);
    setItems(1);
    toGameOverDialog();
    // The second use button leads to the same explanation as the first one does in the test above.
    CanNotSetBlockDialog::Intc->UseItemBtn2->onClick.invoke();
    Dialog* explanation = topDialog();
    ASSERT_TRUE(explanation);
    press(explanation->RightBtn);
    EXPECT_EQ(board->state, GameBoard::STATE::SHOWING_DIALOG) << "the board under the open game-over dialog stays still";
    EXPECT_TRUE(CanNotSetBlockDialog::IsActive());
    EXPECT_TRUE(board->isDisplayingCanNotSetBlockDialog);
}

TEST_F(GameOver, ARewardedVideoGivesTwoAndClosingItsDialogUsesOneAtOnce) {
    setItems(0);
    toGameOverDialog();
    CanNotSetBlockDialog::Intc->UseItemBtn->onClick.invoke();
    // The fake answers at once, so everything up to the next topDialog() is checked without a
    // frame. Two items arrive although the fake's answer carries a 1, so the amount does not come
    // from there.
    EXPECT_EQ(video->shown, 1);
    EXPECT_EQ(ProgressManager::getItemChangeCount(), 2);
    EXPECT_TRUE(board->itemChangeHasGot);
    EXPECT_EQ(board->counterChange->shownNumber(), 2);
    Dialog* reward = topDialog();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->TitleTxt->text, Mirubo::lang::Format(GameStrings::GOT_ITEM_CHANGE::TITLE().load(), "2"));
    EXPECT_EQ(board->state, GameBoard::STATE::SHOWING_DIALOG);
    // Closing the reward dialog spends one of the two items straight away, which leaves 1 both in
    // the record and on the counter.
    press(reward->RightBtn);
    expectExchanged();
    EXPECT_EQ(ProgressManager::getItemChangeCount(), 1);
    EXPECT_EQ(board->counterChange->shownNumber(), 1);
    auto& sound = dynamic_cast<RecordingGameSound&>(IGameSound::get(ctx));
    EXPECT_NE(std::find(sound.lastSE().begin(), sound.lastSE().end(), "get_present"), sound.lastSE().end());
    // Wiping the record first means that the 1 found after load() can only have come from disk.
    ProgressManager::progressData = ProgressData();
    ProgressManager::load();
    EXPECT_EQ(ProgressManager::getItemChangeCount(), 1) << "the earned items were stored";
}

TEST_F(GameOver, AVideoWithoutRewardOrNotReadyGivesNothingAndKeepsTheGameOverDialog) {
    setItems(0);
    toGameOverDialog();
    // The video is still shown here, but its callback receives no reward. The count of shows is
    // therefore 1 from now on, and the part with no video ready must leave it there.
    video->answer.reset();
    CanNotSetBlockDialog::Intc->UseItemBtn->onClick.invoke();
    frames(15);
    EXPECT_EQ(ProgressManager::getItemChangeCount(), 0);
    EXPECT_FALSE(board->itemChangeHasGot);
    EXPECT_FALSE(topDialog()) << "no dialog over the game-over dialog";
    EXPECT_EQ(board->state, GameBoard::STATE::SHOWING_DIALOG);
    EXPECT_TRUE(CanNotSetBlockDialog::IsActive());

    video->loaded = false;
    CanNotSetBlockDialog::Intc->UseItemBtn->onClick.invoke();
    EXPECT_EQ(video->shown, 1) << "not shown when not ready";
    Dialog* loading = topDialog();
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->TitleTxt->text, GameStrings::NOW_LOADING_ADS::TITLE().load());
    ASSERT_TRUE(loading->ImageRender->sprite);
    // A weak pointer does not keep the picture alive, so it expires only when the dialog and every
    // other owner have released it.
    std::weak_ptr<engine::Sprite> picture = loading->ImageRender->sprite;
    press(loading->RightBtn);
    EXPECT_EQ(board->state, GameBoard::STATE::SHOWING_DIALOG);
    EXPECT_TRUE(CanNotSetBlockDialog::IsActive());
    EXPECT_TRUE(picture.expired()) << "the loading picture was let go";
}

// Goes through three answers to the same button: no items and the reward already taken, no items
// and no video ready, and items in hand. The first two open a dialog that must return to play when
// it closes, unlike the same dialogs over a game over, where the board stays in SHOWING_DIALOG.
TEST_F(GameOver, TheItemButtonInPlayExchangesOrLeadsToTheVideoDialogsThenBackToPlay) {
    checkerboard();
    for (int slot = 0; slot < 3; ++slot) piece(16, slot);
    board->state = GameBoard::STATE::WAITING_INTERACTION;
    setItems(0, true);
    board->onItemButtonOn();
    Dialog* already = topDialog();
    ASSERT_TRUE(already);
    EXPECT_EQ(already->TitleTxt->text, GameStrings::ITEM_CHANGE_ALREADY_GOT::TITLE().load());
    press(already->LeftBtn);
    EXPECT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION);

    video->loaded = false;
    board->itemChangeHasGot = false;
    board->onItemButtonOn();
    Dialog* loading = topDialog();
    ASSERT_TRUE(loading);
    press(loading->RightBtn);
    EXPECT_EQ(board->state, GameBoard::STATE::WAITING_INTERACTION);

    // Also clears the reward flag. With 2 items held and the explanation already seen, the press
    // exchanges at once and leaves 1.
    setItems(2);
    board->onItemButtonOn();
    EXPECT_EQ(board->state, GameBoard::STATE::CREATING_BLOCK);
    EXPECT_EQ(ProgressManager::getItemChangeCount(), 1);
    EXPECT_TRUE(board->changeBlockEffect->isPlaying());
    frames(80);
    EXPECT_FALSE(board->changeBlockEffect->isPlaying()) << "the bursts end";
}

// Runs each board with 12 seeds, so that a fitting piece cannot be down to one lucky draw. With
// one hole, 99 squares are taken and only a single chip can fit. On the full board the exchange
// must still deliver three small pieces, though none can be placed.
TEST_F(GameOver, TheFirstExchangedPieceFitsWheneverASmallShapeDoes) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> holes;  // empty squares; all others hold chips
        bool anyFits;
    };
    const Case cases[] = {
        {"one hole", {{4, 4}}, true},
        {"a hole of two", {{9, 0}, {9, 1}}, true},
        {"a corner of four", {{0, 8}, {1, 8}, {0, 9}, {1, 9}}, true},
        {"a full board", {}, false},
    };
    for (const Case& c : cases)
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            // The board is shared by all passes, so pieces and chips of the last one are cleared
            // before the new holes are laid out.
            board->clearAllBlocksAndChips();
            board->clearAllChips();
            ctx.random().seed(seed);
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 10; ++x)
                    if (std::find(c.holes.begin(), c.holes.end(), std::pair{x, y}) == c.holes.end()) board->createChipAt(0, x, y);
            board->createBlocksByItem();
            ASSERT_EQ(board->blocks.size(), 3u);
            for (int id : patternIDs()) EXPECT_TRUE(small(id)) << id;
            // Piece and slot must agree by index, so the piece at position 0 of the list waits in
            // slot 0.
            for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(board->slots[static_cast<std::size_t>(slot)]->block.get(), board->blocks[static_cast<std::size_t>(slot)]);
            bool fits = false;
            // Tries each of the three pieces at all 100 squares, without relying on the board's
            // own test for pieces that fit.
            for (const Block* b : board->blocks)
                for (int y = 0; y < 10; ++y)
                    for (int x = 0; x < 10; ++x) fits = fits || board->canPutBlockAt(x, y, *b->pattern);
            EXPECT_EQ(fits, c.anyFits);
            EXPECT_EQ(board->state, GameBoard::STATE::CREATING_BLOCK);
        }
    // An empty list of candidates must give no piece, not a failure.
    EXPECT_FALSE(board->createAvailableBlockFromList(0, {}));
}

namespace {
/// Every write fails as on a full disk.
class FullDisk : public SaveFileSystem {
    int open(const char* path, int flags, unsigned mode) override {
        // Only an open that may create a file fails, with -1 and errno as the system call does.
        // Other opens go through, so reading still works.
        if (flags & O_CREAT) {
            errno = ENOSPC;
            return -1;
        }
        return SaveFileSystem::open(path, flags, mode);
    }
};
}  // namespace

// Each pass ends one game and compares what a fresh load finds. A completed level raises the cat
// level from 4 to 5 and sets the accumulated score to 0; otherwise the score is added to the 700
// and the level stays.
TEST_F(GameOver, TheResultIsStoredAndAFailingSaveStillReachesTheGameClearScreen) {
    struct Case {
        const char* name;
        bool completed;
        int score;
        bool failingDisk;
    };
    for (const Case& c : {Case{"completed level", true, 900, false}, Case{"score 0", false, 0, false},
                          Case{"full disk", false, 300, true}}) {
        SCOPED_TRACE(c.name);
        ProgressManager::progressData = ProgressData();
        ProgressManager::setCatLevel(4);
        ScoreManager::scoreData = ScoreData();
        ScoreManager::setAccumulatedScore(700);
        // Each pass ends its game, so the next needs a new board. The old one is destroyed and
        // given two frames to go before its successor is built.
        board->gameObject()->destroy();
        frames(2);
        board = GameScene::buildBoard();
        board->gameObject()->setActive(true);
        board->curLevel = c.completed ? 5 : 4;
        board->IsCompletedLevel = c.completed;
        board->setScore(c.score);
        FullDisk disk;
        if (c.failingDisk) SaveFileSystem::use(&disk);
        board->showGameOverView();
        // The failing disk lives only for this pass, so the normal file system must be back before
        // it goes out of scope. It also has to be back before the loads below.
        SaveFileSystem::use(nullptr);
        EXPECT_TRUE(ctx.scenes().loadPending());
        // Read before the records are wiped: in the failing case 700 + 300 = 1000 can be found
        // only in memory.
        const int accumulated = ScoreManager::getAccumulatedScore();
        EXPECT_TRUE(SceneChangeManager::hasGameCompleted);
        ProgressManager::progressData = ProgressData();
        ScoreManager::scoreData = ScoreData();
        ProgressManager::load();
        ScoreManager::load();
        if (c.failingDisk) {
            EXPECT_EQ(accumulated, 1000) << "kept in memory for the next save";
            continue;
        }
        EXPECT_EQ(ProgressManager::getCatLevel(), c.completed ? 5 : 4);
        EXPECT_EQ(ScoreManager::getAccumulatedScore(), c.completed ? 0 : 700 + c.score);
        ASSERT_TRUE(ScoreManager::scoreData.lastScore);
        EXPECT_EQ(ScoreManager::scoreData.lastScore->score, c.score);
        EXPECT_EQ(ScoreManager::getRankings().size(), c.score > 0 ? 1u : 0u) << "a score of 0 stays out of the ranking";
    }
}

TEST_F(GameOver, EarnedItemsAreStoredAndTheCountNeitherWrapsNorStaysBelowZero) {
    const int max = std::numeric_limits<int>::max();
    // Adding 2 to max - 1 would overflow, so the count stops at max. A negative count is taken as
    // 0 first, so -7 becomes 2 and not -5.
    for (auto [held, after] : {std::pair{0, 2}, std::pair{max - 1, max}, std::pair{max, max}, std::pair{-7, 2}}) {
        SCOPED_TRACE(held);
        ProgressManager::setItemChangeCount(held);
        board->addItemChange(2);
        EXPECT_EQ(ProgressManager::getItemChangeCount(), after);
        EXPECT_EQ(board->counterChange->shownNumber(), after);
        ProgressManager::progressData = ProgressData();
        ProgressManager::load();
        EXPECT_EQ(ProgressManager::getItemChangeCount(), after) << "stored at once";
    }
}
