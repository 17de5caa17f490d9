/*
 * Steps a saturating count and raises the events for it.
 */
#include "game/persistence/OnceInSeveralTimesCounter.h"

#include <algorithm>
#include <limits>

#include "engine/core/Math.h"

using engine::saturatingAdd;

// Also true at count 0 with a positive period, since 0 is a multiple of it.
bool OnceInSeveralTimesCounter::IsOnce() const { return !isComleted_ && isMultiple(); }

bool OnceInSeveralTimesCounter::Add() {
    if (isComleted_) return false;
    count_ = saturatingAdd(count_, 1);
    // Decided before the events, so listeners cannot change the answer.
    const bool once = isMultiple();
    if (once) OnOnce.invoke();
    OnAdd.invoke(count_);
    return once;
}

void OnceInSeveralTimesCounter::Add(int count) { count_ = saturatingAdd(count_, count); }
