#pragma once
#include <cstdint>

/// The player's lasting progress ("progress_data"). Stored as an array of 18 slots;
/// slots 2, 3, 10, 13, 14, 15 and 16 are reserved and carry no field.
class ProgressData {
public:
    std::int32_t currentVersion = 1;
    std::int32_t catLevel = 0;
    /// Bit k − 1 set: cat k has been collected.
    std::uint32_t catsOpened = 0;
    /// Bit k − 1 set: the detail page of cat k has been read.
    std::uint32_t catsInfoRead = 0;
    bool helpHasSeen = false;
    std::int32_t itemChangeCount = 2;
    std::int32_t itemBackCount = -1;
    std::int32_t gamesPlayed = 0;
    bool hasItemChangeUsed = false;
    bool hasItemBackUsed = false;
    bool hasCompleteDialogSeen = false;

    bool operator==(const ProgressData&) const = default;
};
