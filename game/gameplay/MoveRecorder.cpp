/*
 * Turns the board's calls into a MoveRecord. beginGame or resumeGame must come first: they set the
 * context, without which dealt, placed, paused and finished do nothing. Deals and moves are then
 * appended with their times, and paused or finished saves the record. While a replay runs, the
 * same calls take their seeds from the expected record and note the first difference in
 * replay->mismatch.
 */
#include "game/gameplay/MoveRecorder.h"

#include <limits>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "game/gameplay/GameBoard.h"
#include "game/persistence/AppDataPath.h"

namespace Assets::Scripts::GameSean {

std::string MoveRecorder::path() { return AppDataPath::GetInternalPersistent() + "/" + MoveRecord::FILE_NAME; }

// Seeds the generator and returns the seed for the record. Outside a replay, or past its last
// segment, the new seed is drawn from the generator just before it is reseeded.
std::uint32_t MoveRecorder::seedSegment(engine::Context& ctx, std::size_t segment) {
    std::uint32_t seed = 0;
    // Once the replayed game is over, the player may go on to games of their own.
    if (replaying() && segment < replay->expected.segments.size()) seed = replay->expected.segments[segment].seed;
    else seed = static_cast<std::uint32_t>(ctx.random().range(0, std::numeric_limits<int>::max()));
    ctx.random().seed(seed);
    return seed;
}

void MoveRecorder::beginGame(engine::Context& ctx, int level, int accumulatedScore) {
    ctx_ = &ctx;
    start_ = ctx.clock().now();
    record_ = MoveRecord();
    record_.level = level;
    record_.accumulatedScore = accumulatedScore;
    record_.segments.push_back({seedSegment(ctx, 0), 0, 0});
}

void MoveRecorder::resumeGame(engine::Context& ctx) {
    ctx_ = &ctx;
    start_ = ctx.clock().now();
    try {
        record_ = MoveRecord::load(path());
    } catch (const std::exception& e) {
        // Without the moves before the pause this game cannot be replayed; it is still recorded.
        engine::Log::warning(std::string("the moves of the resumed game are not known: ") + e.what());
        record_ = MoveRecord();
        record_.truncated = true;
    }
    // A finished record belongs to a game that has ended, so it is dropped. The truncated mark
    // stops dealt and placed from adding to the empty record and makes ReplaySession refuse it.
    if (record_.finished) {
        record_ = MoveRecord();
        record_.truncated = true;
    }
    const std::size_t index = record_.segments.size();
    const std::uint32_t seed = seedSegment(ctx, index);
    // A segment stores the indexes that the next move and deal will get: after 12 moves and 5
    // deals it holds 12 and 5. Indexes 0 to 63 fit; a further resume still reseeds the generator
    // but only marks the record truncated.
    if (index >= MoveRecord::MAX_SEGMENTS) record_.truncated = true;
    else record_.segments.push_back({seed, record_.moves.size(), record_.deals.size()});
}

double MoveRecorder::now() const { return ctx_ ? std::max(0.0, ctx_->clock().now().secondsSince(start_)) : 0.0; }

void MoveRecorder::dealt(const std::vector<int>& ids) {
    if (!ctx_ || ids.size() != 3) return;
    MoveRecord::Deal d{now(), {ids[0], ids[1], ids[2]}};
    // Compared before the deal is appended, while the number of stored deals is still this deal's
    // index.
    if (replaying() && !replay->mismatch) {
        const auto& want = replay->expected.deals;
        const std::size_t i = record_.deals.size();
        if (i >= want.size() || want[i].ids != d.ids)
            replay->mismatch = "deal " + std::to_string(i + 1) + " differs from the recorded one";
    }
    if (record_.truncated) return;
    if (record_.deals.size() >= MoveRecord::MAX_DEALS) {
        record_.truncated = true;
        return;
    }
    record_.deals.push_back(d);
}

// Nothing is added once the record is truncated, so the stored moves have no gap: with 6000 kept,
// the next one only sets the mark.
void MoveRecorder::placed(int slot, int x, int y, int id) {
    if (!ctx_ || record_.truncated) return;
    if (record_.moves.size() >= MoveRecord::MAX_MOVES) {
        record_.truncated = true;
        return;
    }
    record_.moves.push_back({now(), slot, x, y, id});
}

// A failed save is logged and goes no further, so the game carries on without its file.
void MoveRecorder::write() const {
    try {
        record_.save(path());
    } catch (const std::exception& e) {
        engine::Log::error(std::string("the moves of the game could not be saved: ") + e.what());
    }
}

void MoveRecorder::paused() {
    if (ctx_ && !record_.finished) write();
}

void MoveRecorder::finished(const GameBoard& board) {
    if (!ctx_) return;
    record_.finished = true;
    record_.score = board.score();
    record_.squares.clear();
    for (int y = 0; y < 10; ++y) {
        std::string row;
        for (int x = 0; x < 10; ++x) row += board.getChipAt(x, y) ? '#' : '.';
        record_.squares.push_back(row);
    }
    // Setting finished makes replaying() false, so games begun later draw their own seeds. Score,
    // board and move count are compared in that order, and an earlier mismatch is kept.
    if (replaying()) {
        replay->finished = true;
        const MoveRecord& want = replay->expected;
        if (!replay->mismatch && record_.score != want.score)
            replay->mismatch = "the score is " + std::to_string(record_.score) + ", the record says " + std::to_string(want.score);
        if (!replay->mismatch && record_.squares != want.squares) replay->mismatch = "the final board differs from the record";
        if (!replay->mismatch && record_.moves.size() != want.moves.size())
            replay->mismatch = "the game ended after " + std::to_string(record_.moves.size()) + " moves, the record has " +
                               std::to_string(want.moves.size());
    }
    write();
}

}  // namespace Assets::Scripts::GameSean
