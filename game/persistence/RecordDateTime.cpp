#include "game/persistence/RecordDateTime.h"

#include <algorithm>
#include <ctime>

namespace {
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Seconds east of UTC at a UTC instant; 0 where the C library knows no zone.
std::int64_t zoneOffsetSeconds(std::int64_t utcSeconds) {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}
}  // namespace

bool RecordDateTime::isValid(const engine::DateTime& t) {
    if (t.year < MinValue.year || t.year > MaxValue.year || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 ||
        t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59 ||
        t.millisecond < 0 || t.millisecond > 999)
        return false;
    return engine::DateTime::fromMilliseconds(t.toMilliseconds()) == t;  // no 31 February
}

std::int64_t RecordDateTime::toUtcMilliseconds(const engine::DateTime& local) {
    if (local == MinValue) return MinUtcMilliseconds;
    const std::int64_t naive = local.toMilliseconds();
    const std::int64_t naiveSeconds = floorDiv(naive, 1000);
    // The offset at the instant itself, found from a first guess (right outside DST changes).
    std::int64_t offset = zoneOffsetSeconds(naiveSeconds);
    offset = zoneOffsetSeconds(naiveSeconds - offset);
    // The last hours of the year 9999 west of UTC lie past the last storable moment.
    return std::clamp(naive - offset * 1000, MinUtcMilliseconds, MaxUtcMilliseconds);
}

engine::DateTime RecordDateTime::fromUtcMilliseconds(std::int64_t utcMs) {
    if (utcMs <= MinUtcMilliseconds) return MinValue;
    std::int64_t local = utcMs + zoneOffsetSeconds(floorDiv(utcMs, 1000)) * 1000;
    local = std::clamp(local, MinUtcMilliseconds, MaxUtcMilliseconds);
    return engine::DateTime::fromMilliseconds(local);
}
