#pragma once
#include <cstdint>

#include "engine/core/Clock.h"

/// The date-times a record can hold and their stored form. Records keep local date-times
/// in memory and UTC in the file; the conversion uses the device's time zone (TZ).
class RecordDateTime {
public:
    /// The smallest date-time, 0001-01-01 00:00:00; in records it means "never" and is
    /// stored and read back unconverted, whatever the time zone.
    static constexpr engine::DateTime MinValue{1, 1, 1, 0, 0, 0, 0};
    static constexpr engine::DateTime MaxValue{9999, 12, 31, 23, 59, 59, 999};

    /// UTC milliseconds since 1970 of MinValue and MaxValue.
    static constexpr std::int64_t MinUtcMilliseconds = -62135596800000;
    static constexpr std::int64_t MaxUtcMilliseconds = 253402300799999;

    /// Fields within their ranges, a real calendar day, between MinValue and MaxValue.
    static bool isValid(const engine::DateTime& t);
    /// The local date-time as UTC milliseconds since 1970, kept between the two limits
    /// (MinValue maps to MinUtcMilliseconds whatever the zone).
    static std::int64_t toUtcMilliseconds(const engine::DateTime& local);
    /// The UTC instant as a local date-time, kept between MinValue and MaxValue.
    static engine::DateTime fromUtcMilliseconds(std::int64_t utcMs);
};
