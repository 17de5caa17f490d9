#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Clock.h"

/// One finished game's score and when it was made, the date kept as display text.
class ScoreItem {
public:
    std::int32_t score = 0;
    std::string date;

    ScoreItem() = default;
    /// Keeps `date` as text in the short-date-plus-long-time form, e.g. "2026/12/23 8:30:00".
    ScoreItem(int score, const engine::DateTime& date);

    /// The text form used for `date`: year/month/day with two-digit month and day, a space,
    /// then hour without padding, minutes and seconds.
    static std::string dateText(const engine::DateTime& date);

    bool operator==(const ScoreItem&) const = default;
};
