#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A local calendar date and time of day, to the second (proleptic Gregorian calendar).
/// Fields compare in order, so `<` is "earlier than".
struct DateTime {
    int year = 1;
    int month = 1;   // 1..12
    int day = 1;     // 1..days in the month
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59

    friend auto operator<=>(const DateTime&, const DateTime&) = default;

    /// The local date and time of a moment (its fraction of a second dropped).
    static DateTime FromTimePoint(std::chrono::system_clock::time_point point);
    /// The moment this local date and time denotes (the system's time zone rules decide a time
    /// that a daylight-saving change makes ambiguous or skips). A date beyond what the clock's
    /// time_point holds (about 1678..2261 with nanosecond ticks) gives its min() or max().
    std::chrono::system_clock::time_point ToTimePoint() const;

    /// Seconds from `earlier` to this, on the calendar: every day counts 86 400 s, so a
    /// daylight-saving change in between adds or removes nothing (as a .NET DateTime
    /// subtraction). Negative when `earlier` is later.
    double SecondsSince(const DateTime& earlier) const;

    /// "yyyy-MM-dd HH:mm:ss", zero padded: "2013-10-01 10:00:00".
    std::string ToString() const;

    /// Reads a date and time leniently: six groups of digits (year, month, day, hour, minute,
    /// second) separated by any non-digit characters, with only white space before the first and
    /// after the last ("2013 - 10 - 01 10:00:00", "2013-10-01T10:00:00"). When the first group
    /// has fewer than 3 digits and the third has 4, the order is month, day, year
    /// ("10/01/2013 10:00:00"). Nullopt when the text has another shape or a field is out of
    /// range (year 1..9999, a day that the month does not have, hour 0..23, ...).
    static std::optional<DateTime> Parse(std::string_view text);

    /// 0001-01-01 00:00:00, the earliest date (also what a default DateTime holds).
    static DateTime MinValue() { return DateTime{}; }
    /// 9999-12-31 23:59:59, the latest date.
    static DateTime MaxValue() { return DateTime{9999, 12, 31, 23, 59, 59}; }

    /// True when every field is in range.
    bool IsValid() const;
};

/// Writes ToString() (for test messages and logs).
std::ostream& operator<<(std::ostream& out, const DateTime& t);

/// The fake date and time of one engine (the real clock while `on` is false).
struct WallClockState {
    bool on = false;
    std::int64_t seconds = 0;  // calendar seconds since 1970-01-01 00:00:00
    double fraction = 0.0;     // in [0, 1)
};

/// The local date and time, with a settable fake for tests. The fake belongs to the current
/// engine and ends with it; outside any engine the program has its own (a test of no engine
/// clears what it sets). A new engine starts on the real clock. Main thread only.
class WallClock {
public:
    /// The fake when one is set, else the local date and time now.
    static DateTime Now();
    /// From now on Now() returns `now` (moved only by AdvanceFake).
    static void SetFake(DateTime now);
    /// Moves the fake forward (backward when negative) on the calendar, keeping fractions of a
    /// second; starts the fake at the real local time when none is set. Clamped to
    /// MinValue()..MaxValue().
    static void AdvanceFake(double seconds);
    /// Back to the real clock.
    static void ClearFake();
    static bool faked();
};

}  // namespace engine
