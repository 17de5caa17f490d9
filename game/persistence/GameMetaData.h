#pragma once
#include <cstdint>

#include "engine/core/Clock.h"
#include "game/persistence/RecordDateTime.h"

/// Application meta data ("glsm"): launches, the moment of the last pause, games started.
class GameMetaData {
public:
    std::int32_t CloseToOpenAppCount = 0;
    /// Local date-time of the last pause; RecordDateTime::MinValue means never.
    engine::DateTime CloseAppDate = RecordDateTime::MinValue;
    std::int32_t TotalGameCount = 0;

    bool operator==(const GameMetaData&) const = default;
};
