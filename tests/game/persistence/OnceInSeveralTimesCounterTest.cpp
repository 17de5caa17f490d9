/*
 * Checks a counter that answers true whenever its count lands on a multiple of its period, by
 * driving it through Add and watching return values and events. Both kinds of event go into one
 * log, so their order can be checked as well as their number. Further cases cover a completed
 * counter, periods of zero or less, and counts at the limits of int.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/persistence/OnceInSeveralTimesCounter.h"

namespace {

/// The events of a counter in the order they came: "once" or the count of "add".
void record(OnceInSeveralTimesCounter& c, std::vector<std::string>& log) {
    // Both handlers hold the log by reference, so it must still exist at each Add that raises an
    // event.
    c.OnOnce.add([&log] { log.push_back("once"); });
    c.OnAdd.add([&log](int n) { log.push_back(std::to_string(n)); });
}

TEST(OnceInSeveralTimesCounterTest, FiresOnEveryMultipleOnceBeforeAdd) {
    OnceInSeveralTimesCounter c(0, 7, false);
    std::vector<std::string> log;
    record(c, log);
    std::vector<bool> results;
    for (int i = 0; i < 15; ++i) results.push_back(c.Add());
    // True at indexes 6 and 13, the calls that bring the count to 7 and 14.
    const std::vector<bool> expected{false, false, false, false, false, false, true, false,
                                     false, false, false, false, false, true,  false};
    EXPECT_EQ(results, expected);
    EXPECT_EQ(c.Count(), 15);
    // The seventh call logs two entries, "once" and then "7", so nine entries cover eight calls.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 9),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "once", "7", "8"}));
    EXPECT_EQ(log.size(), 17u) << "15 adds and 2 onces";
}

TEST(OnceInSeveralTimesCounterTest, ACompletedCounterNeitherCountsNorFires) {
    // One step short of 7: without the completed flag the next Add would fire.
    OnceInSeveralTimesCounter c(6, 7, true);
    std::vector<std::string> log;
    record(c, log);
    EXPECT_FALSE(c.Add());
    EXPECT_EQ(c.Count(), 6);
    EXPECT_FALSE(c.IsOnce());
    EXPECT_TRUE(log.empty());

    c.Reset();
    EXPECT_FALSE(c.IsComleted());
    EXPECT_EQ(c.Count(), 0);
    // Brings the count silently to 6, so the single Add after it reaches 7 and returns true.
    c.Add(6);
    EXPECT_TRUE(log.empty()) << "Add(n) raises nothing";
    EXPECT_TRUE(c.Add());
    c.Comleted();
    EXPECT_FALSE(c.Add());
    EXPECT_EQ(c.Count(), 7);
}

TEST(OnceInSeveralTimesCounterTest, IsOnce) {
    const struct {
        int count, target;
        bool completed, expected;
    } cases[] = {
        {0, 7, false, true},   // a fresh counter stands on a multiple
        {7, 7, false, true},   {8, 7, false, false}, {20, 10, false, true}, {-7, 7, false, true},
        {7, 7, true, false},
        {0, 0, false, false},  // a period of zero or less never fires (and divides nothing)
        {5, -5, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OnceInSeveralTimesCounter(c.count, c.target, c.completed).IsOnce(), c.expected)
            << c.count << " of " << c.target << (c.completed ? " completed" : "");
}

TEST(OnceInSeveralTimesCounterTest, AZeroPeriodAndTheLimitsAreHarmless) {
    OnceInSeveralTimesCounter zero(0, 0, false);
    EXPECT_FALSE(zero.Add());
    EXPECT_EQ(zero.Count(), 1);

    OnceInSeveralTimesCounter top(INT_MAX - 1, 7, false);
    top.Add();
    top.Add();
    EXPECT_EQ(top.Count(), INT_MAX) << "stops instead of wrapping";
    // INT_MAX + INT_MIN is -1; adding INT_MIN again would pass the lower end, so the count stops
    // at INT_MIN.
    top.Add(INT_MIN);
    top.Add(INT_MIN);
    EXPECT_EQ(top.Count(), INT_MIN);
}

}  // namespace
