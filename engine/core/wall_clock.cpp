/*
 * Converts between calendar fields and a count of seconds from 1970-01-01 00:00:00, and supplies
 * the current local time or a fake one. Calendar arithmetic goes through CivilSeconds and
 * FromCivilSeconds, which ignore time zones, while FromTimePoint and ToTimePoint apply the
 * system's zone rules. The fake is kept as such a count plus a fraction, in the current engine's
 * state or in a program-wide one while no engine exists. WallClock's methods look that state up
 * anew on each call, so making or ending an engine changes which fake they see.
 */
#include "engine/core/wall_clock.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <ostream>

#include <fmt/format.h>

#include "engine/engine.h"

namespace engine {
namespace {

using Seconds = std::int64_t;

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must be 1..12 because it indexes the table; IsValid tests the month before it calls
// this.
int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

/// Days from 1970-01-01 to a civil date (H. Hinnant's algorithm, proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so that a leap day comes last; January and February belong to
    // the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and
    // 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is shifted first to round down: -1 gives
    // era -1 and yoe 399, which keeps yoe in 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 0 for
    // March, 31 for April, 61 for May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

/// The civil date of a day count from 1970-01-01.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Taking out the leap days first makes the division by 365 exact at the edges. The last day of
    // an era, 146096, gives 145999 / 365 = 399, where a plain division would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // Turns the March-based month back: 0..9 are March to December, 10 and 11 are January and
    // February, for which the next line adds the year that DaysFromCivil took off.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

/// Calendar seconds since 1970-01-01 00:00:00 (no time zone involved).
Seconds CivilSeconds(const DateTime& t) {
    return DaysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) *
               86400 +
           t.hour * 3600 + t.minute * 60 + t.second;
}

DateTime FromCivilSeconds(Seconds seconds) {
    // Rounds down for negative counts too, so that `rest` stays in 0..86399: -1 gives day -1 and
    // rest 86399, which is 1969-12-31 23:59:59.
    Seconds days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    Seconds rest = seconds - days * 86400;
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

using Fake = WallClockState;

Fake& TheFake() {
    static Fake program;  // used while no engine exists
    return Engine::exists() ? Engine::current().wallClock() : program;
}

// The cast matters because std::isspace is undefined for negative values, which a plain char can
// hold for non-ASCII bytes.
bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// DateTime

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59;
}

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point point) {
    // Floor, not truncation, so a moment half a second before 1970 becomes -1 and not 0.
    auto seconds = std::chrono::floor<std::chrono::seconds>(point).time_since_epoch().count();
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) return MinValue();
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::chrono::system_clock::time_point DateTime::ToTimePoint() const {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value leaves it to mktime to find out whether daylight saving applies.
    local.tm_isdst = -1;
    local.tm_wday = -1;  // mktime sets it on success
    std::time_t time = std::mktime(&local);
    Seconds seconds = static_cast<Seconds>(time);
    // The return value cannot show failure, because -1 is also the valid moment one second before
    // 1970 in UTC; an untouched tm_wday can.
    if (local.tm_wday < 0) {
        // Out of what mktime handles: use the calendar with the current offset from UTC.
        std::time_t now = std::time(nullptr);
        std::tm nowLocal{};
        long offset = localtime_r(&now, &nowLocal) != nullptr ? nowLocal.tm_gmtoff : 0;
        // Local time minus the offset is UTC: 10:00 with an offset of 3600 becomes 09:00. The
        // offset is today's, not that of the date itself.
        seconds = CivilSeconds(*this) - offset;
    }
    using Point = std::chrono::system_clock::time_point;
    // The bounds are rounded inward to whole seconds and compared before the Point is built, since
    // converting a larger count to the clock's finer ticks would overflow.
    constexpr Seconds kLowest =
        std::chrono::ceil<std::chrono::seconds>(Point::min().time_since_epoch()).count();
    constexpr Seconds kHighest =
        std::chrono::floor<std::chrono::seconds>(Point::max().time_since_epoch()).count();
    if (seconds <= kLowest) return Point::min();
    if (seconds >= kHighest) return Point::max();
    return Point(std::chrono::seconds(seconds));
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    return static_cast<double>(CivilSeconds(*this) - CivilSeconds(earlier));
}

std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute,
                       second);
}

std::ostream& operator<<(std::ostream& out, const DateTime& t) {
    return out << t.ToString();
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // Refuses a leading sign or a trailing letter such as "Z". A digit in front also means that
    // each pass of the loop below starts on a digit group.
    if (text.empty() || !IsDigit(text.front()) || !IsDigit(text.back())) return std::nullopt;

    std::array<int, 6> values{};
    std::array<std::size_t, 6> digits{};
    std::size_t groups = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (groups == values.size()) return std::nullopt;  // a seventh group
        std::size_t start = i;
        int value = 0;
        while (i < text.size() && IsDigit(text[i])) {
            // Nine digits reach at most 999999999, which fits an int; a tenth is refused before it
            // can overflow.
            if (i - start >= 9) return std::nullopt;  // far out of range of every field
            value = value * 10 + (text[i] - '0');
            ++i;
        }
        values[groups] = value;
        digits[groups] = i - start;
        ++groups;
        while (i < text.size() && !IsDigit(text[i])) ++i;
    }
    if (groups != values.size()) return std::nullopt;

    DateTime result;
    // The number of digits decides, not the value, so leading zeros count: "10/01/2013" is month
    // first, while "13-10-01" is read as year 13.
    if (digits[0] < 3 && digits[2] == 4) {
        result.month = values[0];
        result.day = values[1];
        result.year = values[2];
    } else {
        result.year = values[0];
        result.month = values[1];
        result.day = values[2];
    }
    result.hour = values[3];
    result.minute = values[4];
    result.second = values[5];
    if (!result.IsValid()) return std::nullopt;
    return result;
}

// ---------------------------------------------------------------------------------------------
// WallClock

DateTime WallClock::Now() {
    const Fake& fake = TheFake();
    if (fake.on) return FromCivilSeconds(fake.seconds);
    return DateTime::FromTimePoint(std::chrono::system_clock::now());
}

void WallClock::SetFake(DateTime now) {
    Fake& fake = TheFake();
    fake.on = true;
    // Fields are not checked here; an hour of 24 simply carries over to midnight of the next day.
    fake.seconds = CivilSeconds(now);
    fake.fraction = 0.0;
}

void WallClock::AdvanceFake(double seconds) {
    // Tested before the fake is started, so NaN or infinity leaves the real clock in place.
    if (!std::isfinite(seconds)) return;
    Fake& fake = TheFake();
    // SetFake writes to the same state that `fake` refers to, so the reference sees the new
    // values.
    if (!fake.on) SetFake(DateTime::FromTimePoint(std::chrono::system_clock::now()));
    const Seconds lowest = CivilSeconds(DateTime::MinValue());
    const Seconds highest = CivilSeconds(DateTime::MaxValue());
    // Flooring keeps the fraction in [0, 1) when moving backward: 0.25 - 0.5 = -0.25 gives -1
    // whole second and a fraction of 0.75.
    double total = fake.fraction + seconds;
    double whole = std::floor(total);
    // The limits are compared as doubles before the cast below, because casting a double beyond
    // the range of int64 is undefined.
    if (whole < static_cast<double>(lowest - fake.seconds)) {
        fake.seconds = lowest;
        fake.fraction = 0.0;
    } else if (whole > static_cast<double>(highest - fake.seconds)) {
        fake.seconds = highest;
        fake.fraction = 0.0;
    } else {
        fake.seconds += static_cast<Seconds>(whole);
        fake.fraction = total - whole;
    }
}

void WallClock::ClearFake() {
    TheFake() = Fake{};
}

bool WallClock::faked() {
    return TheFake().on;
}

}  // namespace engine
