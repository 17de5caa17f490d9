/*
 * Checks at which visits to the title GameEvalute asks for a review, what it stores and when it
 * stops asking. startWith begins a new run and installs a factory for FakeDialogs, so it has to
 * come before any visits. requestsOver then counts visits with AddCount, notices a request by the
 * rise of the fake's counter and answers it through OnResult, the way the policy learns the
 * outcome. Settings outlive a run, so a second startWith in one test plays the next start of the
 * app.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProcessTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

using ResultState = GameEvalute::ResultState;

/// Stands in for the review dialog: counts its requests; the test answers them.
class FakeDialogs : public IGameEvaluteDialogs {
public:
    explicit FakeDialogs(bool dropsListeners) : dropsListeners_(dropsListeners) {}
    void Show() override { ++shown; }
    void answer(ResultState result) {
        OnResult.invoke(result);
        // Listeners are cleared only after they have been called; with the flag off they stay for
        // the next answer, which EachRequestIsAnsweredOnce needs.
        if (dropsListeners_) OnResult.clear();
    }
    std::string typeName() const override { return "FakeDialogs"; }

    int shown = 0;

private:
    bool dropsListeners_;
};

class GameEvaluteTest : public ProcessTest {
protected:
    /// A new run of the app with the stored review keys; absent when negative.
    void startWith(int storedCount, int completed = -1, bool dropsListeners = true) {
        startProcess();
        if (storedCount >= 0) ctx->settings().setInt(GameEvalute::PP_GAME_COUNT, storedCount);
        if (completed >= 0) ctx->settings().setInt(GameEvalute::PP_COMPLETE, completed);
        // The flag is captured by value because the factory is called after startWith has
        // returned.
        GameEvalute::CreateDialogs = [dropsListeners](engine::GameObject& owner) {
            return owner.addComponent<FakeDialogs>(dropsListeners);
        };
    }

    static FakeDialogs* dialogs() {
        GameEvalute* policy = GameEvalute::Intc();
        // Null when there is no policy, as after a completed review, and also when the policy has
        // no dialog, since dynamic_cast passes null through.
        return policy ? dynamic_cast<FakeDialogs*>(policy->Dialogs.get()) : nullptr;
    }

    /// The visits of the title after a finished game (1, 2, …) at which the review request
    /// showed, each answered with `answer`.
    static std::vector<int> requestsOver(int visits, ResultState answer = ResultState::EvaluteIsLater) {
        std::vector<int> at;
        for (int visit = 1; visit <= visits; ++visit) {
            // The dialog may not exist before the first request, so a missing one counts as 0 and
            // is looked up again after AddCount.
            const int before = dialogs() ? dialogs()->shown : 0;
            GameEvalute::AddCount();
            if (dialogs() && dialogs()->shown > before) {
                at.push_back(visit);
                dialogs()->answer(answer);
            }
        }
        return at;
    }

    // The default of -100 tells a missing key from any count the tests expect.
    int storedCount() { return ctx->settings().getInt(GameEvalute::PP_GAME_COUNT, -100); }
};

TEST_F(GameEvaluteTest, TheScheduleFromTheStoredCount) {
    // The first request comes at a count of 7, later ones every 10. A stored 3 needs 4 more
    // visits, then 14, 24 and 34; a stored 8 is already in the longer period and needs 2. The
    // first request stores 7, while a start at 8 leaves the key alone.
    const struct {
        const char* what;
        int stored;
        int completed;
        std::vector<int> requests;
        int storedAfter;  // the key without a pause
    } cases[] = {
        {"a new player", -1, -1, {7, 17, 27, 37}, 7},
        {"0", 0, -1, {7, 17, 27, 37}, 7},
        {"3: period 7, four more", 3, -1, {4, 14, 24, 34}, 7},
        {"6: the next visit", 6, -1, {1, 11, 21, 31}, 7},
        {"7: period 10 already", 7, -1, {3, 13, 23, 33}, 7},
        {"8: period 10, no switch", 8, -1, {2, 12, 22, 32}, 8},
        {"the review was given", 12, 1, {}, 12},
        {"the key reads as not given", 0, 0, {7, 17, 27, 37}, 7},
    };
    // The order of the rows matters because settings carry over: the new player has no keys only
    // by coming first, and the row after the completed review writes its 0 explicitly.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startWith(c.stored, c.completed);
        EXPECT_EQ(requestsOver(40), c.requests);
        EXPECT_EQ(storedCount(), c.storedAfter);
        engine::GameObject* object = ctx->find("GameEvalute");
        EXPECT_EQ(object != nullptr, c.completed <= 0) << "the policy's object only while a review may be asked";
        if (object) {
            EXPECT_TRUE(object->survivesSceneChange());
        }
    }
}

TEST_F(GameEvaluteTest, ThePauseKeepsTheCountForTheNextRun) {
    startWith(-1);
    EXPECT_EQ(requestsOver(5), std::vector<int>{});
    ctx->broadcastPause(true);
    EXPECT_EQ(storedCount(), 5);

    // Passing -1 writes no key, so this run reads the 5 stored by the pause.
    startWith(-1);
    EXPECT_EQ(GameEvalute::Count(), 5);
    // 5 + 2 reaches 7 at the second visit; the three visits left over are the 3 stored below.
    EXPECT_EQ(requestsOver(5), std::vector<int>{2}) << "the 7th visit over both runs";
    ctx->broadcastPause(true);
    EXPECT_EQ(storedCount(), 3) << "the count since the request";
    ctx->broadcastPause(false);
    EXPECT_EQ(storedCount(), 3);

    // After a restart a stored count of 6 or less runs with the first period again.
    startWith(-1);
    EXPECT_EQ(GameEvalute::Counter()->TargetCount(), GameEvalute::FIRST_EVALUTE_INTERVAL);
    // 3 stored + 4 visits = 7.
    EXPECT_EQ(requestsOver(5), std::vector<int>{4});
}

TEST_F(GameEvaluteTest, AgreeingToReviewEndsTheRequestsForGood) {
    startWith(-1);
    std::vector<ResultState> answers;
    const auto token = GameEvalute::OnResult().add([&answers](ResultState r) { answers.push_back(r); });
    EXPECT_EQ(requestsOver(7), std::vector<int>{7});
    // Visits are numbered afresh in each call, so this 10 is the 17th visit of the run.
    EXPECT_EQ(requestsOver(10, ResultState::StartEvalute), std::vector<int>{10});
    EXPECT_EQ(answers, (std::vector<ResultState>{ResultState::EvaluteIsLater, ResultState::StartEvalute}));
    EXPECT_GT(ctx->settings().getInt(GameEvalute::PP_COMPLETE), 0);
    EXPECT_EQ(requestsOver(30), std::vector<int>{});
    EXPECT_EQ(GameEvalute::Count(), 10) << "a completed counter no longer counts";
    // The listener refers to the local vector, so it is removed before the test ends.
    GameEvalute::OnResult().remove(token);

    startWith(-1);
    EXPECT_EQ(requestsOver(30), std::vector<int>{});
    EXPECT_EQ(GameEvalute::Counter(), nullptr);
    EXPECT_EQ(GameEvalute::Count(), 0);
    EXPECT_EQ(ctx->find("GameEvalute"), nullptr);
    // With no policy object left, a pause must still pass without trouble.
    ctx->broadcastPause(true);
}

TEST_F(GameEvaluteTest, EachRequestIsAnsweredOnce) {
    startWith(-1, -1, /*dropsListeners=*/false);
    int answers = 0;
    const auto token = GameEvalute::OnResult().add([&answers](ResultState) { ++answers; });
    EXPECT_EQ(requestsOver(17), (std::vector<int>{7, 17}));
    // If the listener were added again for each request while the old one stayed, the second
    // answer would be reported twice and the total would be 3.
    EXPECT_EQ(answers, 2) << "a dialog that keeps its listeners does not report the first request again";
    GameEvalute::OnResult().remove(token);
}

TEST_F(GameEvaluteTest, WithoutAReviewDialogTheRequestIsOnlyLogged) {
    startWith(-1);
    // Has to follow startWith, which installs a factory of its own.
    GameEvalute::CreateDialogs = nullptr;
    engine::LogCapture log;
    EXPECT_EQ(requestsOver(17), std::vector<int>{});
    // One warning for each request that came due, at visits 7 and 17; the second shows that the
    // period moves on without an answer.
    EXPECT_EQ(log.lines(engine::LogLevel::Warning).size(), 2u);
    EXPECT_EQ(GameEvalute::Counter()->TargetCount(), GameEvalute::EVALUTE_INTERVAL) << "the schedule goes on";
}

}  // namespace
