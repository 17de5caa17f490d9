#pragma once
#include <cstdint>
#include <functional>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/balance/ILevelState.h"
#include "game/gameplay/CanNotSetBlockDialog.h"
#include "game/gameplay/EavailableCharaIDs.h"
#include "game/gameplay/GameSceneMenuDialog.h"
#include "game/gameplay/GameSettingData.h"
#include "game/gameplay/MoveRecorder.h"
#include "game/gameplay/SCORE_BOX.h"
#include "game/gameplay/POINT_INT.h"
#include "game/gameplay/Square.h"
#include "game/gameplay/SquareInfo.h"

class Dialog;
class HowManyScoreForUnLock;
namespace Mirubo::GameBalance {
class IScore;
}

namespace engine {
class Button;
class Canvas;
class Sprite;
}

namespace Assets::Scripts::GameSean {

class Block;
class CanNotSetBlockWall;
class ChangeBlockEffect;
class ItemCounter;
class SpecialScoreCat;
class BlockPattern;
class Chip;
class Slot;

/// The scene component that holds the 10 x 10 board, deals the pieces into the slots
/// and runs the game.
class GameBoard : public engine::Component, public Mirubo::GameBalance::ILevelState {
public:
    enum class STATE { NONE = 0, CREATING_BLOCK = 1, WAITING_INTERACTION = 2, MOVING_BLOCK = 3, RETURNING_BLOCK = 4,
                       ERASING_CHIPS = 5, WAITING_CHIPS_CLEARD = 6, SHOWING_DIALOG = 7, ITEM_PANEL = 8, GAME_OVER = 9,
                       TUTORIAL = 10 };

    static constexpr int CHIP_SORTING_ORDER = 5;
    static constexpr int BLOCK_SORTING_ORDER = 120;
    static constexpr int ERASING_CHIP_SORTING_ORDER = 120;
    static constexpr int SLOT_COUNT = 3;
    static constexpr const char* ITEM_SPRITE = "UI/ItemChange";
    static constexpr float DEFAULT_BOARD_WIDTH = 4.9f;
    static constexpr float DEFAULT_BOARD_HEIGHT = 4.41f;
    /// Size of one square, shared with the pieces that lay out their chips by it.
    static inline float squareWidth = DEFAULT_BOARD_WIDTH / 10;
    static inline float squareHeight = DEFAULT_BOARD_HEIGHT / 10;

    // --- scene-set ------------------------------------------------------------------
    /// Raised with the new score whenever it changes.
    engine::Event<int> ScoreSubscribe;
    engine::Ref<engine::GameObject> board;
    std::array<Slot*, SLOT_COUNT> slots{};
    engine::Prefab blockTemplate;
    engine::Prefab chipTemplate;
    engine::Button* ItemButton = nullptr;
    engine::Button* MenuButton = nullptr;
    engine::Canvas* mainCanvas = nullptr;
    SpecialScoreCat* specialScoreCat = nullptr;
    /// The item badge on the item button.
    ItemCounter* counterChange = nullptr;
    /// The item's picture in the item dialogs (loaded at start when not set).
    std::shared_ptr<engine::Sprite> spriteDialogItemChange;
    ChangeBlockEffect* changeBlockEffect = nullptr;
    /// The score still needed for the next cat, on the target frame.
    HowManyScoreForUnLock* UnlockUI = nullptr;
    /// The no-room banner; without one the game over goes on at once.
    CanNotSetBlockWall* canNotSetBlockWall = nullptr;
    GameSettingData gameSettingData;
    bool isTutorial = false;

    // --- board data -----------------------------------------------------------------
    float totalWidth = DEFAULT_BOARD_WIDTH;
    float totalHeight = DEFAULT_BOARD_HEIGHT;
    engine::Rect boardRect;
    std::array<Square, 100> squares;
    std::vector<Block*> blocks;
    engine::Ref<Block> movingBlock;
    int curLevel = 0;
    int initialLevel = 0;
    int eraseStock = 0;
    bool waitingBlocksCleared = false;
    bool itemChangeHasGot = false;
    std::vector<int> newCatStock;
    STATE state = STATE::NONE;
    int counter = 0;
    int slotCounter = 0;
    engine::Vec2 touchStartPos;
    SCORE_BOX scoreBox;
    std::vector<SCORE_BOX> charaScoreBoxes;
    std::vector<engine::Ref<Chip>> newCatChips;
    engine::Ref<Chip> newAppearanceChip;
    std::vector<int> openedCats;
    EavailableCharaIDs eavailableCharaIDs;
    bool hasBestScoreDisplayed = false;
    bool IsCompletedLevel = false;
    bool isDisplayingCanNotSetBlockDialog = false;
    /// How the menu's play-again enters a new game; the scene sets it (behind the clouds).
    /// Unset: the board scene loads at once.
    std::function<void()> ReplayScene;
    int playSpundCounter = 0;
    /// The seed, deals and moves of this game, for replays.
    MoveRecorder moveRecorder;
    /// The piece in hand was picked up with the mouse (its own drag tuning) or with keys
    /// (pointer events leave it alone).
    bool draggedByMouse = false;
    bool heldByKeys = false;
    /// A piece landed: its chips are on the board at (posX, posY); raised before erasing starts.
    engine::Event<const Block&> BlockLanded;

    int score() const { return score_; }
    void setScore(int value);

    // --- the level state the balance reads --------------------------------------------
    int GetBestScore() override;
    int GetLevel() override { return curLevel; }
    int GetCurrentScore() override;

    // --- geometry -------------------------------------------------------------------
    engine::Vec3 getChipPositionOnBoard(int x, int y) const;
    std::optional<POINT_INT> convBlockCoordToPos(engine::Vec2 pos, const Block& block) const;
    engine::Vec3 convPosToBlockCoord(int x, int y, const Block& block) const;

    // --- fit and placement ----------------------------------------------------------
    bool canPutBlockAt(int x, int y, const BlockPattern& blockPattern) const;
    bool putBlockAt(int x, int y, Block& block);
    virtual bool putBlockAt(engine::Vec2 pos, Block& block);
    /// Whether the pattern's chips, top-left cell on (x, y), are all on the board and over no chip.
    bool fitsAt(int x, int y, const BlockPattern& p) const;
    /// Where a piece with its centre at `pos` lands when let go; nothing when it flies back.
    /// The drop and its preview both ask this.
    virtual std::optional<POINT_INT> landingAt(engine::Vec2 pos, const Block& block) const;
    /// The rows (0 to 9) and columns (10 to 19) that the pattern placed on (x, y) completes,
    /// by the rule that marks lines for erasing.
    std::vector<int> linesCompletedAt(int x, int y, const BlockPattern& p) const;
    /// Lets go of the piece in hand with its centre at `pos`: it lands, or flies home.
    void dropMovingBlock(engine::Vec2 pos);

    // --- single chips ---------------------------------------------------------------
    Chip* CreateChip(engine::GameObject* Parent);
    Chip* createChipAt(int type, int x, int y);
    void putChipAt(int x, int y, Chip* chip);
    Chip* getChipAt(int x, int y) const;
    void deletehip(Chip* chip);
    void clearAllChips();

    // --- chips for cats -------------------------------------------------------------
    SquareInfo getEmptySqaresInArea(int left, int top, int w, int h);
    Square* getVacantSquare();

    // --- pieces ---------------------------------------------------------------------
    Block* createBlockAtSlot(int patternID, int slot);
    void deteleBlock(Block* block);
    void deteleBlockAndChips(Block* block);
    void clearAllBlocks();
    void clearAllBlocksAndChips();
    void clearSlot();
    // --- the game ------------------------------------------------------------------
    void initGameData();
    void clearAllView();
    /// Deals three new pieces that then appear one after another.
    void createBlocks();
    void CreateBlockInUpdate();
    void ReturnBlockInUpdate();
    void UserTouchInUpdate();
    void onTouchBegin(engine::Vec2 pos);
    void onMove(engine::Vec2 pos);
    void onTouchEnd(engine::Vec2 pos);
    engine::Vec2 touchPosToBlockPos(engine::Vec2 touchPos) const;
    void moveBlockWithTouchPos(Block& block, engine::Vec2 touchPos);
    virtual void onBlockDeleted();
    virtual void onPutBlock() {}

    // --- erasing and scoring ----------------------------------------------------------
    int markDeletableChips();
    void addScore(int lines, Chip* centerChip);
    bool eraseChips();
    void ErasingChipsInUpdate();
    bool eraseStoppedChips();
    void scoreAnimation();
    /// In the collection already, or found earlier in this game.
    bool isCatKnown(int charaID) const;

    // --- cats in the chips ---------------------------------------------------------------
    /// The newest five unlocked cats and every older unlocked one not yet found.
    void setAvailableChara();
    /// Turns the stock of erased lines into cats in free chips; how many were put.
    int putCatsInBlocks();
    /// The accumulated score plus this game's, without overflow.
    std::int64_t totalScore() const;
    /// Announces a cat found for the first time; play resumes when every one is announced.
    void showNewCat(int charaID);
    void onLevelUpDialogResult();
    /// Closes the open new-cat announcement as its button would (for the bot and replays).
    void closeNewCatPopup();
    /// The newly unlocked cat flies from the target display into its chip.
    engine::Task UnlockUICallBack();
    /// A chip that is on the board and will stay there: not marked for erasing, not erasing.
    bool isChipStaying(const Chip* chip) const;

    // --- the end of a game --------------------------------------------------------------
    /// Whether any enabled waiting piece fits somewhere; dims those that fit nowhere.
    bool canPutBlocksInSlots();
    /// Shows the no-room banner, then the game-over dialog or the end; once per game over.
    void gameOver();
    void OpenCanNotSetBlockDialog();
    void onGameOverDialogResult(CanNotSetBlockDialog::State value);
    /// Stores the result and leaves for the game clear screen; once per game.
    void showGameOverView();

    // --- the exchange item ------------------------------------------------------------------
    void onItemButtonOn();
    /// Uses one item if possible; true when the pieces were exchanged.
    bool useItem();
    bool FirstTimeUseItem();
    void alreadyGotItemDialog();
    void showRewordVideo();
    void NowLoadingVideoDialog();
    void GotItemForRewordVideo();
    void addItemChange(int count);
    void createBlocksByItem();
    Block* createAvailableBlockFromList(int atSlot, const std::vector<int>& list);

    // --- the in-game menu ----------------------------------------------------------------
    void onMenuButtonOn();
    void ShowMenuDialog();
    void onPauseDialogResult(GameSceneMenuDialog::State type);

    // --- the game in progress across a pause ----------------------------------------------
    /// Writes the snapshot, then the scores and the progress.
    void saveToResume();
    /// Rebuilds the saved game; false (and nothing changed) when there is none to use.
    bool resume();

    Square& square(int x, int y) { return squares[static_cast<std::size_t>(x + 10 * y)]; }
    const Square& square(int x, int y) const { return squares[static_cast<std::size_t>(x + 10 * y)]; }
    std::string typeName() const override { return "GameBoard"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onApplicationPause(bool paused) override;

private:
    void setUpBoard();
    /// The snapshot of the game, written (a failure is logged).
    void writeSnapshot();
    /// Back to play when a small dialog closes, or to the game-over dialog still under it.
    void afterSubDialog();
    /// Takes the game-over dialog away, if one is open.
    void closeGameOverDialog();
    void saveProgress();
    /// The target display from the accumulated and this game's score and the level's target.
    void initUnlockUI();
    /// Level progress of one line clear; true when the level was completed now.
    bool levelStep(const Mirubo::GameBalance::IScore& settings);
    /// Chips about to be erased cannot wait for a cat's arrival any more.
    void forgetErasedCatChips();
    bool gameOverShown_ = false;
    bool gameEnded_ = false;
    /// The world point of a screen position, in the board's own coordinates.
    engine::Vec2 toBoard(engine::Vec2 screen) const;
    int score_ = 0;
};

}  // namespace Assets::Scripts::GameSean
