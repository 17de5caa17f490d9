#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/persistence/ScoreItem.h"

/// The score history ("score_data"): last score, the ranking (highest first) and the
/// score accumulated towards the next cat level.
class ScoreData {
public:
    std::int32_t currentVersion = 1;
    /// Empty before the first finished game.
    std::optional<ScoreItem> lastScore;
    std::vector<ScoreItem> ranking;
    std::int32_t accumulatedScore = 0;

    bool operator==(const ScoreData&) const = default;
};
