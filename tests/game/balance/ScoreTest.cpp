/*
 * These tests pin the score tables and the answers worked out from them for the current level. The
 * level is read through a level state on each call, so one score object follows a changing level.
 * It picks the unlock step and the latest unlocked cat, with both held at the ends of their
 * tables.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/balance/Score.h"
#include "game/balance/ScoreSettingData.h"

using namespace Mirubo::GameBalance;

namespace {
// A level state whose level the test sets directly; the scores play no part in these answers.
class FixedLevel : public ILevelState {
public:
    int GetBestScore() override { return 0; }
    int GetLevel() override { return level; }
    int GetCurrentScore() override { return 0; }
    int level = 0;
};
}  // namespace

TEST(ScoreSettings, HoldTheLineValueTheUnlockStepsAndTheCatPoints) {
    ScoreSettingData data;
    EXPECT_EQ(data.m_Line, 100);
    const std::vector<std::pair<int, int>> steps{
        {2, 3000},     {3, 6000},     {4, 18000},    {5, 54000},    {6, 135000},   {7, 324000},   {8, 745200},
        {9, 894200},   {10, 983600},  {11, 1082000}, {12, 1190200}, {13, 1309200}, {14, 1440100}, {15, 1584200},
        {16, 1742600}, {17, 1916800}, {18, 2108500}, {19, 2319400}, {20, 2551300},
    };
    ASSERT_EQ(data.m_unlock.size(), steps.size());
    // Step i unlocks cat i + 2, since cat 1 needs no score. That leaves 19 steps for 20 cats.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(data.m_unlock[i].CharaID, steps[i].first) << "step " << i;
        EXPECT_EQ(data.m_unlock[i].Score, steps[i].second) << "step " << i;
    }
    ASSERT_EQ(data.m_Chara.size(), 20u);
    EXPECT_EQ(data.m_Chara.begin()->first, 1);
    EXPECT_EQ(data.m_Chara.rbegin()->first, 20);
}

TEST(ScoreSettings, AnswerForTheLevelOfTheGameInProgress) {
    struct Case {
        int level;
        int scoreForLevel;
        bool hasNext;
        bool completedAll;
        int latestChara;
    };
    // The level is the index of the next step: level 0 needs 3000, and from 18 on the last step's
    // 2551300 stays. The latest cat is level + 1, at most 20. Level 18 has no next score yet is
    // not complete; 19 is the first that is.
    const Case cases[]{
        {0, 3000, true, false, 1},          {1, 6000, true, false, 2},      {7, 894200, true, false, 8},
        {17, 2319400, true, false, 18},     {18, 2551300, false, false, 19}, {19, 2551300, false, true, 20},
        {25, 2551300, false, true, 20},
        // Not a level the game stores; the first step rather than a read before the table.
        {-1, 3000, false, false, 20},
    };
    FixedLevel state;
    // The score object keeps a pointer to the state, so the state is declared first and outlives
    // it.
    Score score(&state, ScoreSettingData());
    EXPECT_EQ(score.GetLine(), 100);
    for (const auto& c : cases) {
        state.level = c.level;  // asked afresh on every call
        EXPECT_EQ(score.GetScoreForLevel(), c.scoreForLevel) << "level " << c.level;
        EXPECT_EQ(score.HasNextScoreForLevel(), c.hasNext) << "level " << c.level;
        EXPECT_EQ(score.IsCompletedAllLevel(), c.completedAll) << "level " << c.level;
        EXPECT_EQ(score.GetUnLockLatestChara(), c.latestChara) << "level " << c.level;
    }
}

TEST(ScoreSettings, CatPointsAndTheUnknownCat) {
    FixedLevel state;
    Score score(&state, ScoreSettingData());
    // Points start at 100 and rise by 50 a cat: cat 10 gives 100 + 9 * 50 = 550.
    const std::pair<int, int> known[]{{1, 100}, {2, 150}, {10, 550}, {19, 1000}, {20, 1050}};
    for (auto [cat, points] : known) EXPECT_EQ(score.GetCharaScore(cat), points) << "cat " << cat;

    for (int cat : {0, 21, -3}) {
        // A new capture for each cat, so each list holds just the one error of its own lookup.
        engine::LogCapture log;
        EXPECT_EQ(score.GetCharaScore(cat), -1) << "cat " << cat;
        EXPECT_EQ(log.errors(), std::vector<std::string>{"存在しないCharaIDが指定されました"}) << "cat " << cat;
    }
}

TEST(ScoreSettings, WithoutALevelStateTheLevelIsZero) {
    // With no state to ask, the answers match those of level 0 above.
    Score score(nullptr, ScoreSettingData());
    EXPECT_EQ(score.GetScoreForLevel(), 3000);
    EXPECT_EQ(score.GetUnLockLatestChara(), 1);
}
