/*
 * Checks date-times as text, as ordered values, as spans in seconds and as local views of the
 * system clock, and then a clock whose time can be faked. The DateTime tests mostly run tables of
 * inputs. Those that depend on local time fix the zone with a scoped guard, so the expected hours
 * do not vary with the machine. The fake is static state shared by the whole process, which is why
 * its tests use a fixture that clears it.
 */
#include "engine/core/wall_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace engine {
namespace {

using std::chrono::system_clock;

/// Sets TZ for one test (a POSIX rule, so no time zone database is needed) and restores it.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // Copied into a string before the variable changes, because the pointer from getenv may
        // not survive setenv. An absent variable leaves old_ without a value.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        // The C library takes up the new rule here; not every local time function is required to
        // reread TZ by itself.
        tzset();
    }
    // An absent variable is removed again rather than left with some value, and the library is
    // told once more, so later tests see the zone they started with.
    ~ScopedTimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> old_;
};

// POSIX counts offsets westward, so -1 is one hour ahead of UTC. Week 5 means the last one: summer
// time runs from the last Sunday of March to the last Sunday of October, 31 March and 27 October
// in 2013.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

class WallClockTest : public testing::Test {
protected:
    // Runs even when an ASSERT leaves a test early, so a fake cannot leak into a test that expects
    // the real clock.
    void TearDown() override { WallClock::ClearFake(); }
};

struct GoodText {
    const char* text;
    DateTime expected;
};

TEST(DateTimeTest, ParsesLenientTexts) {
    // The third group decides the order, not the separator: 1/2/2013 has four digits there and
    // gives January 2, while 13-1-2 starts with the year 13.
    const GoodText cases[] = {
        {"2013 - 10 - 01 10:00:00", {2013, 10, 1, 10, 0, 0}},  // the "time" default of the store
        {"2013-10-01 10:00:00", {2013, 10, 1, 10, 0, 0}},
        {"2013-10-01T10:00:00", {2013, 10, 1, 10, 0, 0}},
        {"2013.10.01 10.00.00", {2013, 10, 1, 10, 0, 0}},
        {"  2013-10-01 10:00:00\n", {2013, 10, 1, 10, 0, 0}},
        {"10/01/2013 10:00:00", {2013, 10, 1, 10, 0, 0}},  // month/day/year
        {"1/2/2013 3:04:05", {2013, 1, 2, 3, 4, 5}},
        {"2024-02-29 23:59:59", {2024, 2, 29, 23, 59, 59}},  // leap day
        {"2000-02-29 00:00:00", {2000, 2, 29, 0, 0, 0}},
        {"0001-01-01 00:00:00", {1, 1, 1, 0, 0, 0}},  // the zero date
        {"9999-12-31 23:59:59", {9999, 12, 31, 23, 59, 59}},
        {"13-1-2 0:0:0", {13, 1, 2, 0, 0, 0}},  // third group not 4 digits: year first
    };
    for (const GoodText& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<DateTime> parsed = DateTime::Parse(c.text);
        // Ends the test at an unparsed text, since the next line dereferences the optional.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.expected);
    }
}

TEST(DateTimeTest, RejectsTextsOfAnotherShapeOrOutOfRange) {
    // Besides wrong shapes, the table steps just past each limit. 1900 divides by 100 but not by
    // 400, so it has no 29 February, unlike 2000 above. The fourteen-digit year must be refused,
    // not wrapped into range.
    const char* cases[] = {
        "",
        "   ",
        "garbage",
        "2013-10-01",               // five groups missing
        "2013-10-01 10:00",         // one missing
        "2013-10-01 10:00:00.250",  // a seventh group
        "2013-10-01 10:00:00 PM",   // text after the last group
        "on 2013-10-01 10:00:00",   // text before the first
        "2013-13-01 10:00:00",      // month
        "2013-00-01 10:00:00",
        "2013-10-32 10:00:00",  // day
        "2013-10-00 10:00:00",
        "2013-04-31 10:00:00",
        "2013-02-29 10:00:00",  // not a leap year
        "1900-02-29 10:00:00",
        "2013-10-01 24:00:00",  // hour, minute, second
        "2013-10-01 10:60:00",
        "2013-10-01 10:00:60",
        "0000-01-01 00:00:00",  // year
        "10000-01-01 00:00:00",
        "13/01/2013 10:00:00",  // month/day/year with month 13
        "99999999999999-10-01 10:00:00",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateTime::Parse(text).has_value());
    }
}

TEST(DateTimeTest, ToStringIsZeroPaddedAndRoundTrips) {
    EXPECT_EQ((DateTime{1, 2, 3, 4, 5, 6}).ToString(), "0001-02-03 04:05:06");
    EXPECT_EQ(DateTime::Parse("2013 - 10 - 01 10:00:00")->ToString(), "2013-10-01 10:00:00");
    // Both ends of the range are included, and the current time makes one input differ from run to
    // run.
    const DateTime cases[] = {DateTime::MinValue(),    DateTime::MaxValue(),
                              {2013, 10, 1, 10, 0, 0}, {2024, 2, 29, 23, 59, 59},
                              {1999, 12, 31, 0, 0, 1}, WallClock::Now()};
    for (const DateTime& t : cases) {
        SCOPED_TRACE(t.ToString());
        // An empty optional compares unequal to a DateTime, so a failed parse fails here too.
        EXPECT_EQ(DateTime::Parse(t.ToString()), t);
    }
}

TEST(DateTimeTest, MinValueIsTheZeroDate) {
    EXPECT_EQ(DateTime::MinValue().ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime{}, DateTime::MinValue());
    EXPECT_LT(DateTime::MinValue(), (DateTime{1, 1, 1, 0, 0, 1}));
}

TEST(DateTimeTest, ComparesChronologically) {
    // In most pairs the lower fields fall while a higher one rises, as from 10:59:59 to 11:00:00,
    // so a comparison that does not go from the year downwards fails.
    const DateTime earlierLater[][2] = {
        {{2013, 10, 1, 10, 0, 0}, {2013, 10, 1, 10, 0, 1}},
        {{2013, 10, 1, 10, 59, 59}, {2013, 10, 1, 11, 0, 0}},
        {{2013, 9, 30, 23, 59, 59}, {2013, 10, 1, 0, 0, 0}},
        {{2012, 12, 31, 23, 59, 59}, {2013, 1, 1, 0, 0, 0}},
        {{2013, 1, 31, 0, 0, 0}, {2013, 2, 1, 0, 0, 0}},
    };
    for (const auto& pair : earlierLater) {
        SCOPED_TRACE(pair[0].ToString() + " < " + pair[1].ToString());
        EXPECT_LT(pair[0], pair[1]);
        EXPECT_GT(pair[1], pair[0]);
        EXPECT_NE(pair[0], pair[1]);
    }
}

struct Span {
    DateTime earlier;
    DateTime later;
    double seconds;
};

TEST(DateTimeTest, SecondsSinceCountsCalendarSeconds) {
    const Span cases[] = {
        {{2013, 10, 1, 10, 0, 0}, {2013, 10, 1, 10, 0, 0}, 0},
        {{2013, 10, 1, 10, 0, 0}, {2013, 10, 1, 10, 10, 0}, 600},
        {{2013, 12, 31, 23, 59, 30}, {2014, 1, 1, 0, 0, 30}, 60},  // across a day and a year
        {{2013, 10, 1, 23, 0, 0}, {2013, 10, 2, 1, 0, 0}, 7200},
        {{2016, 2, 28, 12, 0, 0}, {2016, 3, 1, 12, 0, 0}, 2 * 86400},  // leap day
        {{2015, 2, 28, 12, 0, 0}, {2015, 3, 1, 12, 0, 0}, 86400},
        {{2013, 10, 27, 1, 0, 0}, {2013, 10, 27, 4, 0, 0}, 3 * 3600},  // a DST change adds nothing
        {{1, 1, 1, 0, 0, 0}, {1, 1, 2, 0, 0, 0}, 86400},
    };
    for (const Span& c : cases) {
        SCOPED_TRACE(c.earlier.ToString() + " -> " + c.later.ToString());
        // Whole seconds of this size are exact in a double, so no tolerance is needed. Swapping
        // the two dates flips the sign.
        EXPECT_EQ(c.later.SecondsSince(c.earlier), c.seconds);
        EXPECT_EQ(c.earlier.SecondsSince(c.later), -c.seconds);
    }
    // About 2012 years of 31.56 million seconds make 6.35e10, far more than 32 bits can count.
    EXPECT_GT((DateTime{2013, 10, 1, 10, 0, 0}).SecondsSince(DateTime::MinValue()), 6.3e10);
}

TEST(DateTimeTest, ConvertsToAndFromLocalTime) {
    ScopedTimeZone zone(kCentralEurope);
    // 2013-10-01 08:00:00 UTC is 10:00 summer time in Central Europe; 2014-01-15 12:00 UTC, 13:00.
    const system_clock::time_point summer{std::chrono::seconds(1380614400)};
    const system_clock::time_point winter{std::chrono::seconds(1389787200)};
    EXPECT_EQ(DateTime::FromTimePoint(summer), (DateTime{2013, 10, 1, 10, 0, 0}));
    EXPECT_EQ(DateTime::FromTimePoint(winter), (DateTime{2014, 1, 15, 13, 0, 0}));
    EXPECT_EQ((DateTime{2013, 10, 1, 10, 0, 0}).ToTimePoint(), summer);
    EXPECT_EQ((DateTime{2014, 1, 15, 13, 0, 0}).ToTimePoint(), winter);
    // A fraction of a second is dropped, also before 1970.
    EXPECT_EQ(DateTime::FromTimePoint(summer + std::chrono::milliseconds(999)),
              (DateTime{2013, 10, 1, 10, 0, 0}));
    // One millisecond before the epoch is 23:59:59.999 UTC; rounding down and adding the zone's
    // hour gives 00:59:59. Rounding towards zero would give 01:00:00.
    EXPECT_EQ(DateTime::FromTimePoint(system_clock::time_point{} - std::chrono::milliseconds(1)),
              (DateTime{1970, 1, 1, 0, 59, 59}));
}

TEST(DateTimeTest, LocalTimeRoundTripsToTheSecond) {
    ScopedTimeZone zone(kCentralEurope);
    // A year of moments in uneven steps, across both daylight-saving changes.
    const system_clock::time_point start{std::chrono::seconds(1356998400)};  // 2013-01-01 UTC
    // Steps of 5 hours 17 minutes keep shifting the time of day, so the 1663 points fall on many
    // different hours and minutes.
    for (auto point = start; point < start + std::chrono::hours(24 * 366);
         point += std::chrono::minutes(317)) {
        DateTime local = DateTime::FromTimePoint(point);
        // On that night the hour from 02:00 comes once in summer time and once in winter time. The
        // local fields do not say which, so the way back is ambiguous.
        if (local.month == 10 && local.day == 27 && local.hour == 2) continue;  // happens twice
        SCOPED_TRACE(local.ToString());
        EXPECT_EQ(local.ToTimePoint(), point);
    }
    // The zero date and the last date may lie beyond what a time point holds: they clamp to its
    // ends instead of wrapping around.
    EXPECT_LE(DateTime::MinValue().ToTimePoint(), (DateTime{1700, 1, 1, 0, 0, 0}).ToTimePoint());
    EXPECT_GE(DateTime::MaxValue().ToTimePoint(), (DateTime{2200, 1, 1, 0, 0, 0}).ToTimePoint());
}

TEST_F(WallClockTest, NowIsTheLocalTimeWithoutAFake) {
    EXPECT_FALSE(WallClock::faked());
    DateTime expected = DateTime::FromTimePoint(system_clock::now());
    // The two clock reads are separate and each drops its fraction, so a second may tick over
    // between them.
    EXPECT_LE(std::abs(WallClock::Now().SecondsSince(expected)), 2.0);
}

TEST_F(WallClockTest, FakeIsSetAdvancedAndCleared) {
    const DateTime start{2013, 12, 31, 23, 58, 30};
    WallClock::SetFake(start);
    EXPECT_TRUE(WallClock::faked());
    EXPECT_EQ(WallClock::Now(), start);
    EXPECT_EQ(WallClock::Now(), start);  // a fake does not move by itself

    WallClock::AdvanceFake(90);  // across midnight and the year
    EXPECT_EQ(WallClock::Now(), (DateTime{2014, 1, 1, 0, 0, 0}));
    WallClock::AdvanceFake(0.5);
    // The half second is held but not shown, because Now gives whole seconds; the next half
    // completes it.
    EXPECT_EQ(WallClock::Now(), (DateTime{2014, 1, 1, 0, 0, 0}));
    WallClock::AdvanceFake(0.5);  // fractions add up
    EXPECT_EQ(WallClock::Now(), (DateTime{2014, 1, 1, 0, 0, 1}));
    // One day and one second back from 00:00:01 on 1 January.
    WallClock::AdvanceFake(-86401);
    EXPECT_EQ(WallClock::Now(), (DateTime{2013, 12, 31, 0, 0, 0}));
    WallClock::AdvanceFake(400);
    EXPECT_EQ(WallClock::Now().SecondsSince(DateTime{2013, 12, 31, 0, 0, 0}), 400);

    WallClock::SetFake(DateTime::MinValue());
    WallClock::AdvanceFake(-10);  // clamped at the zero date
    EXPECT_EQ(WallClock::Now(), DateTime::MinValue());

    WallClock::ClearFake();
    EXPECT_FALSE(WallClock::faked());
    DateTime real = DateTime::FromTimePoint(system_clock::now());
    EXPECT_LE(std::abs(WallClock::Now().SecondsSince(real)), 2.0);
}

TEST_F(WallClockTest, AdvancingWithoutAFakeStartsFromTheRealTime) {
    DateTime before = DateTime::FromTimePoint(system_clock::now());
    // With no fake set, the advance takes the real time as its base and leaves a fake in place.
    // The earlier reading is therefore about 3600 seconds behind.
    WallClock::AdvanceFake(3600);
    EXPECT_TRUE(WallClock::faked());
    EXPECT_NEAR(WallClock::Now().SecondsSince(before), 3600, 2);
}

}  // namespace
}  // namespace engine
