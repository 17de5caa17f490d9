#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

/// A local wall-clock date-time (no time zone attached), to the millisecond.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;

    /// Milliseconds since 1970-01-01 00:00 of the same (naive) calendar.
    std::int64_t toMilliseconds() const;
    static DateTime fromMilliseconds(std::int64_t ms);
    DateTime addSeconds(double s) const;
    /// Seconds from `earlier` to this.
    double secondsSince(const DateTime& earlier) const;
    /// "YYYY-MM-DDTHH:MM:SS"; nothing when the text is not such a date-time.
    static std::optional<DateTime> parse(const std::string& text);
    std::string toString() const;
    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime& o) const { return toMilliseconds() <=> o.toMilliseconds(); }
};

/// Where "now" comes from: the system clock in play, a set value in tests.
class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime now() const = 0;
};

class SystemClock : public IClock {
public:
    DateTime now() const override;
};

/// A clock that stands still until moved.
class ManualClock : public IClock {
public:
    explicit ManualClock(DateTime t = {}) : now_(t) {}
    DateTime now() const override { return now_; }
    void set(DateTime t) { now_ = t; }
    void advanceSeconds(double s) { now_ = now_.addSeconds(s); }

private:
    DateTime now_;
};

/// The system clock shifted so that it read `start` when made: time runs on from a set
/// moment, as when the command line sets the date.
class OffsetClock : public IClock {
public:
    explicit OffsetClock(DateTime start);
    DateTime now() const override;

private:
    std::int64_t offsetMs_;
};

class Time;

/// A clock that follows the frames: `start` plus the unscaled frame time run so far, so a
/// headless run sees the same moments however fast the machine draws its frames.
class FrameClock : public IClock {
public:
    FrameClock(DateTime start, const Time& time) : start_(start), time_(time) {}
    DateTime now() const override;

private:
    DateTime start_;
    const Time& time_;
};

}  // namespace engine
