/*
 * Pins down how an event treats its listeners: they run in the order they were added, and a
 * listener may change the list during a raise, where an addition waits for the next raise and a
 * removal counts at once.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"

using namespace engine;

TEST(Event, SubscriptionOrderRemoveByTokenAndChangesDuringARaise) {
    Event<int> ev;
    std::vector<std::string> seen;
    ev.invoke(1);  // no listeners is fine
    Event<int>::Token second = 0;
    ev.add([&](int v) { seen.push_back("first " + std::to_string(v)); });
    second = ev.add([&](int) { seen.push_back("second"); });
    ev.add([&](int) {
        seen.push_back("third");
        // Runs on each raise, so the raise of 8 adds another one that is never seen.
        ev.add([&](int) { seen.push_back("late"); });
    });
    ev.invoke(7);
    EXPECT_EQ(seen, (std::vector<std::string>{"first 7", "second", "third"}));
    seen.clear();
    EXPECT_TRUE(ev.remove(second));
    EXPECT_FALSE(ev.remove(second));
    ev.invoke(8);
    EXPECT_EQ(seen, (std::vector<std::string>{"first 8", "third", "late"}));

    Event<> removing;
    Event<>::Token victim = 0;
    int victimRuns = 0;
    removing.add([&] { removing.remove(victim); });
    victim = removing.add([&] { ++victimRuns; });
    removing.invoke();
    EXPECT_EQ(victimRuns, 0) << "removed during the raise before its turn";
}
