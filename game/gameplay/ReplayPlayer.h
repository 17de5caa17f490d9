#pragma once
#include <functional>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Assets::Scripts::GameSean {

class Block;
class GameBoard;

/// Plays the moves of MoveRecorder::replay on the board, one drag after another, as a
/// player's finger would: a touch on the slot, a short drag, a release over the squares.
/// The game's clock is a ManualClock that it moves to each recorded deal's moment, and a
/// game that went on in a new run of the app is restarted from its snapshot where the
/// record says. Kept across scene changes.
class ReplayPlayer : public engine::Component {
public:
    static constexpr int DRAG_FRAMES = 8;

    /// Adds the player to the running context; `clock` must be the context's clock.
    /// `done` (if set) is called every frame once the replay has ended or gone wrong.
    static ReplayPlayer* create(engine::ManualClock& clock, std::function<void()> done);

    /// The finger position at which releasing `block` (picked up at `start`) puts its
    /// top-left cell on (x, y), through the board's drag offset.
    static engine::Vec2 fingerForDrop(const GameBoard& board, const Block& block, engine::Vec2 start, int x, int y);

    std::string typeName() const override { return "ReplayPlayer"; }
    void dumpFields(nlohmann::json& out) const override;

protected:
    void update() override;

private:
    void fail(const std::string& why);
    void beginMove(GameBoard& board);
    /// Restarts the game from its snapshot where the record says the app was restarted.
    bool restartDue(GameBoard& board);

    engine::ManualClock* clock_ = nullptr;
    std::function<void()> done_;
    engine::DateTime segmentStart_;
    std::size_t segment_ = 0;
    engine::Ref<GameBoard> board_;
    int dragFrame_ = -1;
    engine::Vec2 from_, to_;
};

}  // namespace Assets::Scripts::GameSean
