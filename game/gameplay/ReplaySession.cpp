/*
 * Sets up a replay in steps: the constructor checks the record and adjusts the options, attach
 * connects clock, starting progress and player to the context, and finish turns the outcome left
 * in replay_ into an exit code.
 */
#include "game/gameplay/ReplaySession.h"

#include <cstdlib>
#include <iostream>

#include "engine/app/AppOptions.h"
#include "engine/core/Context.h"
#include "game/gameplay/ReplayPlayer.h"
#include "game/persistence/ProgressManager.h"
#include "game/persistence/ScoreManager.h"
#include "game/scenes/GameDefine.h"

namespace Assets::Scripts::GameSean {

ReplaySession::ReplaySession(engine::AppOptions& options) {
    replay_.expected = MoveRecord::load(*options.replay);
    if (replay_.expected.truncated)
        throw MoveRecordError("the game in " + options.replay->string() + " was not recorded whole and cannot be replayed");
    if (!replay_.expected.finished)
        throw MoveRecordError("the game in " + options.replay->string() + " had not ended when it was recorded");
    if (!options.dataDir) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "catnap-replay-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw MoveRecordError("cannot make a temporary folder for the replay");
        // Set only for a folder made here, so the destructor never deletes one named in the
        // options. mkdtemp has replaced the X's in tmpl with the real name.
        tempDir_ = tmpl;
        options.dataDir = tempDir_;
    }
    if (!options.scene) options.scene = BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::GAME);
}

ReplaySession::~ReplaySession() {
    if (MoveRecorder::replay == &replay_) MoveRecorder::replay = nullptr;
    std::error_code ec;
    if (!tempDir_.empty()) std::filesystem::remove_all(tempDir_, ec);
}

// Must run before the board begins its game, because seedSegment uses the recorded seeds only
// while MoveRecorder::replay is set.
void ReplaySession::attach(engine::Context& ctx, bool headless, std::function<void()> quit) {
    ProgressManager::progressData.catLevel = replay_.expected.level;
    ScoreManager::setAccumulatedScore(replay_.expected.accumulatedScore);
    auto clock = std::make_unique<engine::ManualClock>(ctx.clock().now());
    engine::ManualClock& c = *clock;
    ctx.setClock(std::move(clock));
    MoveRecorder::replay = &replay_;
    // The reference stays valid after the move because the context now owns the clock. Without a
    // quit callback, ReplayPlayer hands time back to a running clock at the end.
    ReplayPlayer::create(c, headless ? std::move(quit) : nullptr);
}

int ReplaySession::finish() const {
    // Tested first because a replay that reached its end can still differ from the record.
    if (replay_.mismatch) {
        std::cerr << "replay: " << *replay_.mismatch << '\n';
        return 3;
    }
    if (!replay_.finished) {
        std::cerr << "replay: the run stopped before the game ended\n";
        return 3;
    }
    std::cout << "replay: the game ended as recorded, score " << replay_.expected.score << " after "
              << replay_.expected.moves.size() << " moves\n";
    return 0;
}

}  // namespace Assets::Scripts::GameSean
