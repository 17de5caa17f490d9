#include "game/persistence/OnceInSeveralTimesCounter.h"

#include <algorithm>
#include <limits>

namespace {
// Stops at the int32 limits rather than wrapping round.
std::int32_t saturatingAdd(std::int32_t a, std::int64_t b) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(a + b, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

bool OnceInSeveralTimesCounter::IsOnce() const { return !isComleted_ && isMultiple(); }

bool OnceInSeveralTimesCounter::Add() {
    if (isComleted_) return false;
    count_ = saturatingAdd(count_, 1);
    const bool once = isMultiple();
    if (once) OnOnce.invoke();
    OnAdd.invoke(count_);
    return once;
}

void OnceInSeveralTimesCounter::Add(int count) { count_ = saturatingAdd(count_, count); }
