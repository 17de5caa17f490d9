#include "game/gameplay/ReplayPlayer.h"

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "game/balance/GameBalance.h"
#include "game/gameplay/Block.h"
#include "game/gameplay/GameBoard.h"
#include "game/gameplay/MoveRecorder.h"
#include "game/gameplay/Slot.h"
#include "game/scenes/GameDefine.h"

namespace Assets::Scripts::GameSean {

ReplayPlayer* ReplayPlayer::create(engine::ManualClock& clock, std::function<void()> done) {
    auto* o = engine::GameObject::create("ReplayPlayer");
    o->dontDestroyOnLoad();
    auto* p = o->addComponent<ReplayPlayer>();
    p->clock_ = &clock;
    p->done_ = std::move(done);
    p->segmentStart_ = clock.now();
    return p;
}

engine::Vec2 ReplayPlayer::fingerForDrop(const GameBoard& board, const Block& block, engine::Vec2 start, int x, int y) {
    const engine::Vec2 target = board.convPosToBlockCoord(x, y, block).xy();
    const GameSettingData& s = board.gameSettingData;
    return {(target.x - start.x) / s.touchAcceleration + start.x,
            (target.y - s.offsetFromTouch - start.y) / s.touchAcceleration + start.y};
}

void ReplayPlayer::fail(const std::string& why) {
    if (MoveRecorder::replay && !MoveRecorder::replay->mismatch) MoveRecorder::replay->mismatch = why;
}

bool ReplayPlayer::restartDue(GameBoard& b) {
    const MoveRecord& want = MoveRecorder::replay->expected;
    const MoveRecord& now = b.moveRecorder.record();
    if (segment_ + 1 >= want.segments.size()) return false;
    const MoveRecord::Segment& next = want.segments[segment_ + 1];
    if (now.moves.size() != next.move || now.deals.size() != next.deal) return false;
    // The game went on in a new run of the app here: it is restarted from its snapshot,
    // with a new generator and a new game clock, as the app was.
    ++segment_;
    context().broadcastPause(true);
    Mirubo::GameBalance::GameBalance::EndGame();
    segmentStart_ = clock_->now();
    context().scenes().load(BuildIndexEx::GetBuildIndex(GameDefine::SceneIndex::GAME));
    board_ = nullptr;
    return true;
}

void ReplayPlayer::beginMove(GameBoard& b) {
    MoveRecorder::Replay& replay = *MoveRecorder::replay;
    const MoveRecord& want = replay.expected;
    const MoveRecord& now = b.moveRecorder.record();
    const std::size_t k = now.moves.size();
    if (k >= want.moves.size()) return fail("the game goes on after the last recorded move");
    // The generator reads the clock when it deals: give the next deal its recorded moment.
    if (now.deals.size() < want.deals.size()) clock_->set(segmentStart_.addSeconds(want.deals[now.deals.size()].t));
    const MoveRecord::Move& m = want.moves[k];
    Slot* slot = b.slots[static_cast<std::size_t>(m.slot)];
    Block* piece = slot->block.get();
    if (!piece || piece->pattern->ID != m.id || !b.canPutBlockAt(m.x, m.y, *piece->pattern))
        return fail("move " + std::to_string(k + 1) + " cannot be made on the replayed board");
    from_ = slot->transform().localPosition().xy();
    to_ = fingerForDrop(b, *piece, from_, m.x, m.y);
    b.onTouchBegin(from_);
    if (b.state != GameBoard::STATE::MOVING_BLOCK) return fail("move " + std::to_string(k + 1) + ": the piece cannot be picked up");
    dragFrame_ = 0;
}

void ReplayPlayer::update() {
    MoveRecorder::Replay* replay = MoveRecorder::replay;
    if (!replay) return;
    if (replay->finished || replay->mismatch) {
        if (done_) done_();
        // In the window the player may play on: time runs again from the replay's moment.
        else if (clock_) {
            const engine::DateTime at = clock_->now();
            clock_ = nullptr;
            context().setClock(std::make_unique<engine::OffsetClock>(at));
        }
        return;
    }
    if (!board_)
        if (engine::GameObject* o = context().find("GameBoard")) board_ = o->getComponent<GameBoard>();
    GameBoard* b = board_.get();
    if (!b) return;
    if (dragFrame_ < 0 && restartDue(*b)) return;
    if (dragFrame_ >= 0) {
        if (b->state != GameBoard::STATE::MOVING_BLOCK) return fail("the dragged piece was dropped early");
        ++dragFrame_;
        const float t = static_cast<float>(dragFrame_) / DRAG_FRAMES;
        const engine::Vec2 at = from_ + (to_ - from_) * t;
        if (dragFrame_ < DRAG_FRAMES) {
            b->onMove(at);
            return;
        }
        dragFrame_ = -1;
        const std::size_t before = b->moveRecorder.record().moves.size();
        b->onTouchEnd(to_);
        if (b->moveRecorder.record().moves.size() != before + 1)
            fail("move " + std::to_string(before + 1) + " did not land where it was recorded");
        return;
    }
    // Exchanges are not in the move file: the game-over dialog ends the game, as it did
    // in every game the file can replay.
    if (b->isDisplayingCanNotSetBlockDialog) b->onGameOverDialogResult(CanNotSetBlockDialog::State::Close);
    // A cat found for the first time is announced; the replay reads it and plays on.
    if (!b->newCatStock.empty()) b->closeNewCatPopup();
    if (b->state == GameBoard::STATE::WAITING_INTERACTION) beginMove(*b);
}

void ReplayPlayer::dumpFields(nlohmann::json& out) const {
    out["segment"] = segment_;
    out["dragging"] = dragFrame_ >= 0;
    if (MoveRecorder::replay) {
        out["finished"] = MoveRecorder::replay->finished;
        out["mismatch"] = MoveRecorder::replay->mismatch.value_or("");
    }
}

}  // namespace Assets::Scripts::GameSean
