/*
 * Keeps just the previous start time and running totals, so n calls time n - 1 gaps and memory use
 * stays constant however long the run.
 */
#include "apps/zoopop/frame_times.h"

#include <algorithm>
#include <cstdio>

namespace app {
namespace {

double Milliseconds(FrameTimes::Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

FrameTimes::FrameTimes(Clock::duration late) : limit_(late) {}

void FrameTimes::FrameStarted(Clock::time_point now) {
    if (started_) {
        const Clock::duration gap = now - last_;
        ++timed_;
        // A gap equal to the limit is late: with 25 ms, 25.0 counts and 24.9 does not.
        if (gap >= limit_) ++late_;
        longest_ = std::max(longest_, gap);
    }
    started_ = true;
    last_ = now;
}

std::string FrameTimes::Line() const {
    char line[128];
    std::snprintf(line, sizeof line, "frames: %ld timed, longest %.1f ms, %ld later than %.0f ms",
                  timed_, Milliseconds(longest_), late_, Milliseconds(limit_));
    return line;
}

}  // namespace app
