#pragma once

#include <chrono>
#include <string>

namespace app {

/// The times between the starts of a windowed run's frames: how many there were, the longest,
/// and how many came later than a limit. What a player sees as a stutter.
class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    /// `late`: a frame that starts this long or longer after the one before counts as late.
    explicit FrameTimes(Clock::duration late);
    /// At the start of each frame; the first one only starts the count.
    void FrameStarted(Clock::time_point now);

    long timed() const { return timed_; }
    long late() const { return late_; }
    Clock::duration longest() const { return longest_; }
    /// "frames: 899 timed, longest 18.2 ms, 0 later than 25 ms".
    std::string Line() const;

private:
    Clock::duration limit_;
    Clock::time_point last_{};
    bool started_ = false;
    long timed_ = 0;
    long late_ = 0;
    Clock::duration longest_{};
};

}  // namespace app
