#pragma once

#include <chrono>

namespace app {

/// Paces the windowed loop to one frame a step. Where the present waits for the display, a frame
/// that drew is paced by it and gets no sleep; a frame that took no wait (no vsync, the software
/// renderer, no window, or a frame with nothing new that was not shown again) sleeps to the
/// schedule. Never both, or every frame would wait twice.
class FramePacer {
public:
    FramePacer(float seconds, bool presentWaits);
    /// After each frame.
    void FrameDone();

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration step_;
    bool presentWaits_;
    Clock::time_point next_;
    Clock::time_point frameStart_;
};

}  // namespace app
