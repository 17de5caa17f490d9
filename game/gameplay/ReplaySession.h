#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "game/gameplay/MoveRecorder.h"

namespace engine {
class Context;
struct AppOptions;
}  // namespace engine

namespace Assets::Scripts::GameSean {

/// A run of the app that plays a move file again: the file is read and checked before
/// the app starts, the records start as the recorded game's did (in a temporary folder
/// unless --data-dir names one, so the player's own records are never touched), and the
/// outcome decides the exit code.
class ReplaySession {
public:
    /// Reads the move file; throws MoveRecordError when it cannot be replayed. Points the
    /// options at the board scene and at the data folder the replay uses.
    explicit ReplaySession(engine::AppOptions& options);
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    /// Once the app exists: its clock, its starting records and the player. `quit` ends
    /// the app; it is called when the game is over in a headless run.
    void attach(engine::Context& ctx, bool headless, std::function<void()> quit);
    /// Prints what the replay found; 0 when the game ended as recorded, 3 otherwise.
    int finish() const;

private:
    MoveRecorder::Replay replay_;
    std::filesystem::path tempDir_;
};

}  // namespace Assets::Scripts::GameSean
