#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "game/gameplay/MoveRecord.h"

namespace engine {
class Context;
}

namespace Assets::Scripts::GameSean {

class GameBoard;

/// Keeps the game in progress as a MoveRecord and writes it next to the records when
/// the game ends or the app goes to the background, so any finished game can be played
/// again exactly. Each game draws its own seed for the random generator at its start
/// (and again when it is resumed), which makes the deals follow from the seed alone.
class MoveRecorder {
public:
    /// A game being played again: its seeds come from the record, its deals and its end
    /// are compared with the record's.
    struct Replay {
        MoveRecord expected;
        /// Empty while the replay runs; then what it found.
        std::optional<std::string> mismatch;
        bool finished = false;
    };
    /// Set while the app replays a move file.
    static inline Replay* replay = nullptr;

    /// A new game: seeds the generator and starts an empty record.
    void beginGame(engine::Context& ctx, int level, int accumulatedScore);
    /// A game restored from its snapshot in a new run: reads the record written at the
    /// pause and goes on in a new segment (a record that does not fit the game is dropped).
    void resumeGame(engine::Context& ctx);
    void dealt(const std::vector<int>& ids);
    void placed(int slot, int x, int y, int id);
    /// The app goes to the background: the record so far is written.
    void paused();
    /// The game is over: the score and the board are written with the moves.
    void finished(const GameBoard& board);

    bool recording() const { return ctx_ != nullptr; }
    const MoveRecord& record() const { return record_; }
    /// Where the last game's moves are kept.
    static std::string path();

private:
    static bool replaying() { return replay && !replay->finished; }
    std::uint32_t seedSegment(engine::Context& ctx, std::size_t segment);
    double now() const;
    void write() const;

    engine::Context* ctx_ = nullptr;
    engine::DateTime start_;
    MoveRecord record_;
};

}  // namespace Assets::Scripts::GameSean
