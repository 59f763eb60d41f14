/*
 * Feeds FrameTimes made-up frame starts and checks its counts, its longest gap and its summary
 * line. One parameterised test runs each row of the table against the same 25 ms limit, and the
 * rows supply the times themselves, so the figures do not hang on how fast the machine runs.
 */
#include "apps/zoopop/frame_times.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using std::chrono::milliseconds;
using Clock = app::FrameTimes::Clock;

struct Case {
    const char* what;
    std::vector<int> startsMs;  // when each frame starts
    // Gaps, not frames: starts 0, 24, 49 give gaps of 24 and 25 ms, so two are timed and one is
    // late.
    long timed, late;
    int longestMs;
    const char* line;
};

class FrameTimesCount : public testing::TestWithParam<Case> {};

TEST_P(FrameTimesCount, CountsTheGapsBetweenFrameStarts) {
    const Case& c = GetParam();
    app::FrameTimes times(milliseconds(25));
    const Clock::time_point origin{};
    for (int ms : c.startsMs) times.FrameStarted(origin + milliseconds(ms));
    EXPECT_EQ(times.timed(), c.timed);
    EXPECT_EQ(times.late(), c.late);
    EXPECT_EQ(times.longest(), milliseconds(c.longestMs));
    EXPECT_EQ(times.Line(), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FrameTimesCount,
    testing::Values(
        Case{"no frame", {}, 0, 0, 0, "frames: 0 timed, longest 0.0 ms, 0 later than 25 ms"},
        // The first frame has nothing before it to be late against.
        Case{"one frame", {500}, 0, 0, 0, "frames: 0 timed, longest 0.0 ms, 0 later than 25 ms"},
        Case{"steady",
             {0, 16, 33, 50, 66},
             4,
             0,
             17,
             "frames: 4 timed, longest 17.0 ms, 0 later than 25 ms"},
        // Exactly the limit counts as late; just under does not.
        Case{"at the limit",
             {0, 24, 49},
             2,
             1,
             25,
             "frames: 2 timed, longest 25.0 ms, 1 later than 25 ms"},
        Case{"one stall among steady frames",
             {0, 16, 33, 133, 150},
             4,
             1,
             100,
             "frames: 4 timed, longest 100.0 ms, 1 later than 25 ms"}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter name, so "at the
        // limit" becomes at_the_limit; two rows must not end up with the same name.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
