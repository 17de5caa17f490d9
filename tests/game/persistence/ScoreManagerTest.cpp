/*
 * Tests the score record kept in the static ScoreManager::scoreData: a ranking cut to ten entries,
 * the last score and an accumulated score. The tests set the record up directly or through the
 * manager, run an operation and compare the results. updateAtGameOver joins the parts, as it sets
 * the last score, ranks the game, changes the accumulated score and saves. SaveDirTest provides a
 * fresh record and folder per test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "Bytes.h"
#include "SampleRecords.h"
#include "SaveDirTest.h"
#include "engine/core/Context.h"
#include "game/persistence/SaveDataError.h"

namespace {

class ScoreManagerTest : public SaveDirTest {};

const engine::DateTime Then{2026, 12, 23, 8, 30, 0, 0};

// Writes the entries as given, without sorting or cutting, so callers pass them highest first and
// can build a list longer than ten. The last score stays as it was, which the last score queries
// below rely on.
void setRanking(const std::vector<int>& scores) {
    ScoreManager::clearRankings();
    for (int s : scores) ScoreManager::scoreData.ranking.emplace_back(s, Then);
}

std::vector<int> rankingScores() {
    std::vector<int> out;
    for (const ScoreItem& e : ScoreManager::getRankings()) out.push_back(e.score);
    return out;
}

// Month and day have two digits, while the hour has no leading zero. Milliseconds are cut off, not
// rounded, so 9 seconds and 999 ms give 09. An entry made without a date has empty text.
TEST_F(ScoreManagerTest, TheDateIsKeptAsShortDateAndLongTimeText) {
    const struct {
        engine::DateTime when;
        const char* text;
    } cases[] = {
        {{2026, 12, 23, 8, 30, 0, 0}, "2026/12/23 8:30:00"},
        {{2027, 1, 5, 23, 5, 9, 999}, "2027/01/05 23:05:09"},
        {{2026, 3, 1, 0, 0, 0, 0}, "2026/03/01 0:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(ScoreItem(1, c.when).date, c.text);
    EXPECT_EQ(ScoreItem().date, "");
}

// The returned place is an index from 0, or -1 when the score did not enter. A score goes behind
// its equals, so 300 added to 500, 300, 300 lands at 3. In the twelve-entry list a 2 lands at
// index 11 and gets -1, yet the list is still cut to ten.
TEST_F(ScoreManagerTest, AddScoreToRankingsKeepsTheTenBestHighestFirst) {
    const std::vector<int> ten{1000, 900, 800, 700, 600, 500, 400, 300, 200, 120};
    const struct {
        const char* what;
        std::vector<int> before;
        int score;
        int place;
        std::vector<int> after;
    } cases[] = {
        {"the first entry", {}, 100, 0, {100}},
        {"an equal score goes after the older ones", {500, 300, 300}, 300, 3, {500, 300, 300, 300}},
        {"between", {500, 300, 300}, 400, 1, {500, 400, 300, 300}},
        {"the lowest is appended", {500, 300, 300}, 100, 3, {500, 300, 300, 100}},
        {"a zero score", {500}, 0, 1, {500, 0}},
        {"a full ranking does not take its last score again", ten, 120, -1, ten},
        {"one more than the last", ten, 121, 9, {1000, 900, 800, 700, 600, 500, 400, 300, 200, 121}},
        {"a new best", ten, 2000, 0, {2000, 1000, 900, 800, 700, 600, 500, 400, 300, 200}},
        {"the tenth entry", {9, 8, 7, 6, 5, 4, 3, 2, 1}, 0, 9, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        // A stored ranking longer than ten (another version's file) is cut to ten, and an
        // entry that lands past the tenth place did not enter.
        {"too long, landing past the tenth", {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 2, -1,
         {12, 11, 10, 9, 8, 7, 6, 5, 4, 3}},
        {"too long, landing inside", {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 13, 0,
         {13, 12, 11, 10, 9, 8, 7, 6, 5, 4}},
    };
    for (const auto& c : cases) {
        setRanking(c.before);
        EXPECT_EQ(ScoreManager::addScoreToRankings(c.score, Then), c.place) << c.what;
        EXPECT_EQ(rankingScores(), c.after) << c.what;
    }
    setRanking({500});
    ScoreManager::addScoreToRankings(600, engine::DateTime{2027, 1, 1, 9, 0, 0, 0});
    EXPECT_EQ(ScoreManager::getRankings().front().date, "2027/01/01 9:00:00");
}

TEST_F(ScoreManagerTest, BestScoreQueries) {
    EXPECT_EQ(ScoreManager::getBestScore(), 0);
    // getBestScore gives 0 for an empty ranking, but isBestScore must not compare with that 0, or
    // a first score of 1 would count as best.
    for (int x : {INT_MIN, 0, 1, INT_MAX}) EXPECT_FALSE(ScoreManager::isBestScore(x)) << "empty ranking, " << x;
    setRanking({500, 300});
    EXPECT_EQ(ScoreManager::getBestScore(), 500);
    EXPECT_TRUE(ScoreManager::isBestScore(500));
    EXPECT_TRUE(ScoreManager::isBestScore(501));
    EXPECT_FALSE(ScoreManager::isBestScore(499));
}

TEST_F(ScoreManagerTest, LastScoreQueriesCompareScoresOnly) {
    EXPECT_EQ(ScoreManager::getLastScoreValue(), 0);
    EXPECT_FALSE(ScoreManager::getLastScore().has_value());
    setRanking({500, 300, 300, 200});
    EXPECT_FALSE(ScoreManager::isLastScoreInRanking()) << "no last score";
    EXPECT_FALSE(ScoreManager::isLastBestScore());

    ScoreManager::setLastScore(200, engine::DateTime{2030, 1, 1, 0, 0, 0, 0});
    EXPECT_EQ(ScoreManager::getLastScoreValue(), 200);
    EXPECT_TRUE(ScoreManager::isLastScoreInRanking()) << "an older entry of the same score counts";
    // The argument is how many places from the top are searched: the first three hold 500, 300 and
    // 300, the fourth holds the 200. Zero and negative counts search nothing.
    EXPECT_FALSE(ScoreManager::isLastScoreInRanking(3)) << "the fourth place is not in the top three";
    EXPECT_TRUE(ScoreManager::isLastScoreInRanking(4));
    EXPECT_FALSE(ScoreManager::isLastScoreInRanking(0));
    EXPECT_FALSE(ScoreManager::isLastScoreInRanking(-3));
    EXPECT_FALSE(ScoreManager::isLastBestScore());

    setRanking({500, 200});
    EXPECT_TRUE(ScoreManager::isLastScoreInRanking(3)) << "a rank past the end looks at every entry";
    ScoreManager::setLastScore(500, Then);
    EXPECT_TRUE(ScoreManager::isLastBestScore());
    ScoreManager::clearLastScore();
    EXPECT_FALSE(ScoreManager::isLastBestScore());
    // A last score of 0 is set here, so the answer must come from the empty ranking and not from a
    // missing last score.
    setRanking({});
    ScoreManager::setLastScore(0, Then);
    EXPECT_FALSE(ScoreManager::isLastScoreInRanking());
}

TEST_F(ScoreManagerTest, TheAccumulatedScoreStopsAtTheLimits) {
    ScoreManager::setAccumulatedScore(10);
    ScoreManager::addAccumulatedScore(5);
    EXPECT_EQ(ScoreManager::getAccumulatedScore(), 15);
    // INT_MAX - 1 plus 100 does not fit in an int, so the sum has to be limited before it
    // overflows. The same holds at the lower end.
    ScoreManager::setAccumulatedScore(INT_MAX - 1);
    ScoreManager::addAccumulatedScore(100);
    EXPECT_EQ(ScoreManager::getAccumulatedScore(), INT_MAX);
    ScoreManager::setAccumulatedScore(INT_MIN + 1);
    ScoreManager::addAccumulatedScore(-100);
    EXPECT_EQ(ScoreManager::getAccumulatedScore(), INT_MIN);
}

// The end of a game, with the engine clock standing at a known moment.
TEST_F(ScoreManagerTest, TheGameOverUpdate) {
    engine::Context ctx;
    // updateAtGameOver takes no time argument, so the entries get their date from this clock.
    ctx.setClock(std::make_unique<engine::ManualClock>(Then));
    const struct {
        const char* what;
        int score;
        bool levelCompleted;
        int place;
        std::vector<int> ranking;
        int accumulated;
    } steps[] = {
        {"a game of 0 never enters the ranking", 0, false, -1, {}, 1000},
        {"the first score", 700, false, 0, {700}, 1700},
        {"a completed level restarts the accumulated score", 900, true, 0, {900, 700}, 0},
        {"then it grows again", 800, false, 1, {900, 800, 700}, 800},
    };
    // The steps build on one another, so their order matters: 1000 + 0, then 1000 + 700 = 1700,
    // then 0 for the completed level, then 0 + 800. The 0 is kept out by updateAtGameOver itself,
    // since addScoreToRankings accepts it.
    ScoreManager::setAccumulatedScore(1000);
    for (const auto& s : steps) {
        EXPECT_EQ(ScoreManager::updateAtGameOver(s.score, s.levelCompleted), s.place) << s.what;
        EXPECT_EQ(ScoreManager::getLastScoreValue(), s.score) << s.what;
        EXPECT_EQ(rankingScores(), s.ranking) << s.what;
        EXPECT_EQ(ScoreManager::getAccumulatedScore(), s.accumulated) << s.what;
        EXPECT_EQ(localSave::loadEncrypt<ScoreData>(ScoreManager::name), ScoreManager::scoreData) << "saved: " << s.what;
    }
    // The ranking screen finds the last game's entry by its date text.
    EXPECT_EQ(ScoreManager::getLastScore()->date, "2026/12/23 8:30:00");
    EXPECT_EQ(ScoreManager::getRankings()[1].date, ScoreManager::getLastScore()->date);
}

TEST_F(ScoreManagerTest, SaveLoadAndClear) {
    ScoreManager::load();
    EXPECT_EQ(ScoreManager::scoreData, ScoreData()) << "no file: nothing changes";
    ScoreManager::scoreData = samples::scores();
    ScoreManager::save();
    // Without this reset the record in memory would match even if load did nothing.
    ScoreManager::scoreData = ScoreData();
    ScoreManager::load();
    EXPECT_EQ(ScoreManager::scoreData, samples::scores());

    ScoreManager::clear();
    EXPECT_FALSE(ScoreManager::getLastScore().has_value());
    EXPECT_TRUE(ScoreManager::getRankings().empty());
    EXPECT_EQ(ScoreManager::getAccumulatedScore(), samples::scores().accumulatedScore) << "kept in memory";
    EXPECT_FALSE(localSave::hasFile(ScoreManager::name));
}

// A missing last score has to come back as an empty optional, not as an entry of 0, while the
// ranking entry of 5 and the accumulated 7 still load.
TEST_F(ScoreManagerTest, AStoredRecordWithoutLastScoreLoadsWithNone) {
    writeBytes(localSave::createPass("score_data"), localSave::toEncryptedLayout(hexBytes("94 01 c0 91 92 05 a0 07")));
    ScoreManager::load();
    EXPECT_FALSE(ScoreManager::getLastScore().has_value());
    EXPECT_EQ(rankingScores(), std::vector<int>{5});
    EXPECT_EQ(ScoreManager::getAccumulatedScore(), 7);
}

// The record in memory may be replaced only once the whole file has been read, so that a failure
// leaves the samples intact.
TEST_F(ScoreManagerTest, AFileThatCannotBeReadLeavesTheRecordAsItWas) {
    ScoreManager::scoreData = samples::scores();
    writeBytes(localSave::createPass("score_data"), localSave::toEncryptedLayout(hexBytes("94 01 c0 05 07")));
    EXPECT_THROW(ScoreManager::load(), SaveDataError);
    EXPECT_EQ(ScoreManager::scoreData, samples::scores());
}

}  // namespace
