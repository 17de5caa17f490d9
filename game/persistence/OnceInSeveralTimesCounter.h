#pragma once
#include <cstdint>

#include "engine/core/Event.h"

/// Counts steps and fires every TargetCount-th one, until it is completed.
class OnceInSeveralTimesCounter {
public:
    OnceInSeveralTimesCounter(int Count, int TargetCount, bool IsComleted)
        : count_(Count), targetCount_(TargetCount), isComleted_(IsComleted) {}

    int Count() const { return count_; }
    void setCount(int count) { count_ = count; }
    /// The period; a period of zero or less never fires.
    int TargetCount() const { return targetCount_; }
    void setTargetCount(int target) { targetCount_ = target; }
    bool IsComleted() const { return isComleted_; }
    void setIsComleted(bool completed) { isComleted_ = completed; }

    /// Not completed and Count a multiple of TargetCount.
    bool IsOnce() const;

    /// One step: Count + 1, then OnOnce when it is a multiple of TargetCount, then
    /// OnAdd(Count). Whether it fired; a completed counter does nothing and answers false.
    bool Add();
    /// Adds without any event.
    void Add(int count);
    void Comleted() { isComleted_ = true; }
    void Reset() {
        isComleted_ = false;
        count_ = 0;
    }

    /// Raised after every counted step with the new Count.
    engine::Event<int> OnAdd;
    /// Raised by a step that makes Count a multiple of TargetCount, before OnAdd.
    engine::Event<> OnOnce;

private:
    bool isMultiple() const { return targetCount_ > 0 && count_ % targetCount_ == 0; }

    std::int32_t count_;
    std::int32_t targetCount_;
    bool isComleted_;
};
