/*
 * Converts between calendar fields and milliseconds since 1970, and builds the clocks on that.
 * toMilliseconds and fromMilliseconds go through the two day-count helpers, and arithmetic,
 * differences and the check in parse all go through them. SystemClock reads local time;
 * OffsetClock adds a fixed shift to it, while FrameClock adds frame time to a fixed start.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Time.h"

namespace engine {
namespace {
// Howard Hinnant's days-from-civil, proleptic Gregorian.
std::int64_t daysFromCivil(int y, unsigned m, unsigned d) {
    // The year is counted from March, so the leap day falls at its end and January and February
    // belong to the year before. For 1970-01-01: year 1969, era 4, yoe 369, doy 306, doe 135080,
    // and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
// The inverse of daysFromCivil. Day 0 gives doy 306 and mp 10, hence January, and the last line
// adds the year back to reach 1970.
void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}
// Rounds down where C++ division rounds toward zero. For -1 ms the day is -1 and the rest
// 86399999, which is 23:59:59.999 on 1969-12-31; plain division would leave a negative time of
// day.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

std::int64_t DateTime::toMilliseconds() const {
    std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // Fields past their range carry over: 90 minutes count as an hour and a half.
    return ((days * 24 + hour) * 60 + minute) * 60000 + static_cast<std::int64_t>(second) * 1000 + millisecond;
}

DateTime DateTime::fromMilliseconds(std::int64_t ms) {
    DateTime t;
    std::int64_t days = floorDiv(ms, 86400000);
    std::int64_t rest = ms - days * 86400000;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600000);
    t.minute = static_cast<int>(rest / 60000 % 60);
    t.second = static_cast<int>(rest / 1000 % 60);
    t.millisecond = static_cast<int>(rest % 1000);
    return t;
}

DateTime DateTime::addSeconds(double s) const {
    // Parts of a millisecond are cut off, so many tiny steps can add up to less than their sum.
    return fromMilliseconds(toMilliseconds() + static_cast<std::int64_t>(s * 1000.0));
}

double DateTime::secondsSince(const DateTime& earlier) const {
    return static_cast<double>(toMilliseconds() - earlier.toMilliseconds()) / 1000.0;
}

std::optional<DateTime> DateTime::parse(const std::string& text) {
    DateTime t;
    char sep = 0;
    int consumed = 0;
    // consumed is not among the 7 counted fields. It must reach the end of the text, so a trailing
    // fraction or zone letter is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &sep, &t.hour, &t.minute,
                    &t.second, &consumed) != 7 ||
        (sep != 'T' && sep != ' ') || consumed != static_cast<int>(text.size()))
        return std::nullopt;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.hour > 23 || t.minute > 59 || t.second > 59 || t.hour < 0 ||
        t.minute < 0 || t.second < 0)
        return std::nullopt;
    if (fromMilliseconds(t.toMilliseconds()) != t) return std::nullopt;  // 31 February and the like
    return t;
}

std::string DateTime::toString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

DateTime SystemClock::now() const {
    using namespace std::chrono;
    // One reading supplies both the seconds and the milliseconds, so they belong to the same
    // instant.
    auto tp = system_clock::now();
    std::time_t tt = system_clock::to_time_t(tp);
    std::tm local{};
    localtime_r(&tt, &local);
    DateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    t.millisecond = static_cast<int>(duration_cast<milliseconds>(tp.time_since_epoch()).count() % 1000);
    return t;
}

// If the system reads 10:00 and start is 12:00 on the same day, the shift is 7200000 ms.
OffsetClock::OffsetClock(DateTime start) : offsetMs_(start.toMilliseconds() - SystemClock().now().toMilliseconds()) {}

DateTime OffsetClock::now() const {
    return DateTime::fromMilliseconds(SystemClock().now().toMilliseconds() + offsetMs_);
}

// Adding the whole elapsed time to a fixed start keeps rounding from building up over frames.
DateTime FrameClock::now() const { return start_.addSeconds(time_.unscaledTime()); }

}  // namespace engine
