#include <cmath>

#include "TutorialFixture.h"
#include "engine/ui/RichText.h"
#include "game/lang/GameStrings.h"

using namespace tutorialtest;
namespace TB = Assets::Scripts::GameSean::TutorialBoards;

namespace {

float dist(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

/// Where the hand's picture stands when its fingertip is at `p`.
engine::Vec3 handAt(const TutorialHand& h, engine::Vec3 p) { return {p.x + h.offsetX, p.y + h.offsetY, p.z}; }

std::u32string visible(const std::string& text) { return engine::RichText::parse(text, {}).chars; }

}  // namespace

TEST_F(TutorialFixture, TheHandGlidesHidesWhileThePieceIsDraggedAndGlidesAgainFromItsSlot) {
    TutorialHand& h = hand();
    EXPECT_GT(h.offsetX, 0) << "the fingertip is left of the picture's centre";
    EXPECT_LT(h.offsetY, 0) << "and at its top";
    untilWaiting();
    const engine::Vec3 start = board->slots[1]->transform().localPosition();
    const engine::Vec3 end = board->convPosToBlockCoord(4, 4, *board->blk2);

    // One glide: 0.2 s wait, 2 s out-quad to the target while fading in over 0.3 s, 0.3 s fade out.
    hand().startPos = start;
    h.state = TutorialHand::STATE::NONE;
    h.startDisplay();
    EXPECT_EQ(h.alpha(), 0);
    EXPECT_LT(dist(h.transform().localPosition(), handAt(h, start)), 1e-4);
    seconds(0.5f);
    EXPECT_NEAR(h.alpha(), 1, 1e-3);
    const float shareAtHalf = dist(handAt(h, start), h.transform().localPosition()) / dist(start, end);
    EXPECT_GT(shareAtHalf, 0.25f) << "out-quad runs ahead of a straight line (0.15 at 0.3 s of 2 s)";
    seconds(1.7f);
    EXPECT_LT(dist(h.transform().localPosition(), handAt(h, end)), 0.01f) << "the fingertip on the target";
    seconds(0.3f);
    EXPECT_NEAR(h.alpha(), 0, 1e-3);
    seconds(0.1f);
    EXPECT_LT(dist(h.transform().localPosition(), handAt(h, start)), 1e-4) << "and again from the slot";

    // Picked up: the hand fades away while the piece is held.
    seconds(0.4f);
    ASSERT_GT(h.alpha(), 0.5f);
    pickUp(1);
    frames(1);
    EXPECT_EQ(h.state, TutorialHand::STATE::DISABLE);
    seconds(0.4f);
    EXPECT_EQ(h.alpha(), 0);
    EXPECT_EQ(h.state, TutorialHand::STATE::DISABLE);

    // Let go off the board: the piece flies back and the hand starts over from its slot.
    release({-9, 9});
    frames(1);
    EXPECT_EQ(h.state, TutorialHand::STATE::ACTIVE);
    EXPECT_LT(dist(h.transform().localPosition(), handAt(h, start)), 1e-4);
    seconds(2.2f);
    EXPECT_LT(dist(h.transform().localPosition(), handAt(h, end)), 0.01f);
}

TEST_F(TutorialFixture, TheHandPointsAtStepTwosTargetFromTheSameSlot) {
    playStep(1, TB::TARGET1);
    // The placed piece goes at the end of the frame; then, while the row erases, the hand
    // reads it as not dragged.
    frames(1);
    for (int f = 0; f < 200; ++f) {
        frames(1);
        if (board->tutorialState != TS::WAITING_INTERACTION1) break;
        EXPECT_EQ(board->curBlock.get(), nullptr);
        EXPECT_EQ(hand().state, TutorialHand::STATE::ACTIVE);
    }
    ASSERT_EQ(board->tutorialState, TS::WAITING_INTERACTION2);
    const engine::Vec3 end = board->convPosToBlockCoord(3, 1, *board->blk2);
    EXPECT_LT(dist(hand().CurrentEndPos, end), 1e-4);
    seconds(2.2f);
    EXPECT_LT(dist(hand().transform().localPosition(), handAt(hand(), end)), 0.01f) << "gliding to (3, 1), not (4, 4)";
}

TEST_F(TutorialFixture, TheMarkerPulsesOverTwoSeconds) {
    marker().startPulse();
    struct Moment {
        int frames;  // at 40 frames a second
        float alpha;
    };
    int at = 0;
    for (Moment m : {Moment{0, 0}, Moment{20, 0.5f}, Moment{40, 1}, Moment{60, 0.5f}, Moment{80, 0}}) {
        frames(m.frames - at);
        at = m.frames;
        // One frame's share either way, as the turn falls on the frame that reaches 1 s.
        EXPECT_NEAR(marker().alpha(), m.alpha, 0.026f) << m.frames << " frames";
    }
    marker().stopDisplay();
    frames(10);
    EXPECT_EQ(marker().alpha(), 0);
    EXPECT_EQ(marker().state, TutorialMarker::STATE::NONE);
    marker().setType(7);
    EXPECT_EQ(marker().spriteRenderer->sprite, marker().sprites[0]) << "a type outside the pictures changes nothing";
}

TEST_F(TutorialFixture, TheInstructionTypesOutWithoutHalfTagsInEnglishAndJapanese) {
    for (const std::string& typed : {std::string("Full <color=#FF8A5B>rows and columns</color> <b>vanish</b>."),
                                   std::string("ラインを消すと<color=#FF8A5B>ネコ</color>が\n<b>見つけよう</b>！")}) {
        SCOPED_TRACE(typed);
        board->txt->ShowTxt(typed);
        const std::u32string full = visible(typed);
        EXPECT_TRUE(visible(text().text).empty()) << "emptied first";
        std::size_t last = 0;
        for (int f = 1; f <= 24; ++f) {
            frames(1);
            const std::string& shown = text().text;
            const std::u32string seen = visible(shown);
            // Every tag shown is read as a tag: nothing of it appears as text.
            EXPECT_EQ(full.compare(0, seen.size(), seen), 0) << shown;
            EXPECT_GE(seen.size(), last);
            last = seen.size();
            if (f == 12) {
                EXPECT_NEAR(static_cast<float>(seen.size()), static_cast<float>(full.size()) / 2, 1.5f) << "half way at 0.3 s";
            }
        }
        EXPECT_EQ(text().text, typed) << "complete at 0.6 s";
        EXPECT_TRUE(board->txt->isComplete());
    }
}

TEST_F(TutorialFixture, ALineClearScoresNothingAddsNoCatAndShowsNoPopup) {
    playStep(1, TB::TARGET1);
    for (int f = 0; f < 200; ++f) {
        frames(1);
        if (board->tutorialState != TS::WAITING_INTERACTION1) break;
        EXPECT_EQ(board->score(), 0);
        EXPECT_EQ(ctx.find("GetScore"), nullptr);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                if (Chip* c = board->getChipAt(x, y)) {
                    EXPECT_FALSE(c->hasCat) << "(" << x << ", " << y << ")";
                }
    }
    EXPECT_EQ(board->tutorialState, TS::WAITING_INTERACTION2);
    EXPECT_EQ(board->score(), 0);
    EXPECT_TRUE(board->newCatChips.empty());
}

TEST_F(TutorialFixture, APauseWritesNothing) {
    untilWaiting();
    pickUp(1);
    ctx.broadcastPause(true);
    ctx.broadcastPause(false);
    EXPECT_FALSE(ResumeManager::hasSaved());
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << "no snapshot, no record";
}
