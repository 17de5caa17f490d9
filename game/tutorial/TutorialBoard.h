#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/dialog/IAndroidBackBtn.h"
#include "game/gameplay/GameBoard.h"
#include "game/tutorial/TutorialBoards.h"

namespace Assets::Scripts::GameSean {

class TutorialHand;
class TutorialMarker;
class TutorialTxt;

/// The board of the tutorial: three fixed boards, one movable piece at a time that lands
/// only on its target, a marker on the target, a hand gliding to it and a typed-out
/// instruction. Nothing is scored, stored or saved. The back key leaves it early, for
/// the same scene its end leads to.
class TutorialBoard : public GameBoard, public IAndroidBackBtn {
public:
    enum class TUTORIAL_STATE { NONE = 0, WAITING_INTERACTION1 = 1, START_GAME2 = 2, CREATE_DIALOG1 = 3, DIALOG1 = 4,
                                WAITING_INTERACTION2 = 5, DIALOG2 = 6, START_GAME3 = 7, WAITING_INTERACTION3A = 8,
                                WAITING_INTERACTION3B = 9, WAITING_INTERACTION3C = 10, END = 11, INTERVAL = 12 };
    /// Seconds from the last erase to leaving the tutorial.
    static constexpr float END_DELAY = 2.0f;
    /// Seconds from the cat's flight of step 2 to its instruction.
    static constexpr float DIALOG1_DELAY = 1.0f;
    /// Seconds between the two cats' flights of step 3.
    static constexpr float SECOND_CAT_DELAY = 0.3f;

    TutorialBoard() { isTutorial = true; }

    // --- scene-set ----------------------------------------------------------------------
    engine::Ref<TutorialHand> hand;
    engine::Ref<TutorialMarker> marker;
    engine::Ref<TutorialTxt> txt;
    /// Leaves the tutorial for whatever follows it.
    std::function<void()> LeaveScene;

    engine::Ref<Block> curBlock;
    TUTORIAL_STATE tutorialState = TUTORIAL_STATE::NONE;
    /// The only anchor on which the current piece lands ((-1, -1) while there is none).
    POINT_INT targetPoint{-1, -1};
    engine::Ref<Block> blk1;
    engine::Ref<Block> blk2;
    engine::Ref<Block> blk3;

    using GameBoard::putBlockAt;
    bool putBlockAt(engine::Vec2 pos, Block& block) override;
    /// Only the target square takes the piece, for the drop and its preview alike.
    std::optional<POINT_INT> landingAt(engine::Vec2 pos, const Block& block) const override;
    void onPutBlock() override;
    void onBlockDeleted() override;

    // --- the script -----------------------------------------------------------------------
    void CreateBlocks1();
    void CreateBlocks2();
    void CreateBlocks3();
    void CreateDialog1();
    void CreateDialog2();
    void createChipWithMatrix(const TutorialBoards::Matrix& mat);
    void EnableMarkerAndHand(int pointX, int pointY, int markerIdx, float markerLotation, int slotIdx, Block* block);
    void setMarker(int type, engine::Vec3 pos, float rotation);
    void DelayAction(float interval, std::function<void()> callback);
    /// Hides the hand while the current piece is dragged and shows it gliding otherwise.
    void toggleHand();
    /// Leaves the tutorial (once), as its end does.
    void Close() override;

    std::string typeName() const override { return "TutorialBoard"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

private:
    bool leaving_ = false;
    /// Deals the step's pieces in slot order; only the one in `movableSlot` can be picked up.
    void dealStep(const TutorialBoards::Deal& ids, int movableSlot);
    /// The next placement of the last step: `piece` becomes movable at once (full slot
    /// size) and the marker and hand point at `target`.
    void nextPiece(const engine::Ref<Block>& piece, TUTORIAL_STATE next, POINT_INT target, int markerIdx,
                   float markerLotation);
    /// Shows an instruction, typed out.
    void showTxt(const std::string& text);
    /// A cat flies from `from` (world position) into the board's chip at (x, y).
    void flyCatInto(engine::Vec3 from, int x, int y, std::function<void()> arrived);
    bool isWaitingState() const;
    engine::Task delay(float interval, std::function<void()> callback);
};

}  // namespace Assets::Scripts::GameSean
