#include "apps/zoopop/frame_pacer.h"

#include <thread>

namespace app {
namespace {

// A frame shorter than a quarter of a step did not wait for a display (one refreshing up to four
// times the target rate still paces every frame it shows).
constexpr int kShortestWaitedFrame = 4;

}  // namespace

FramePacer::FramePacer(float seconds, bool presentWaits)
    : step_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds))),
      presentWaits_(presentWaits),
      next_(Clock::now()),
      frameStart_(next_) {}

void FramePacer::FrameDone() {
    const auto now = Clock::now();
    if (presentWaits_ && now - frameStart_ >= step_ / kShortestWaitedFrame) {
        // The display paced this frame: the schedule goes on from here.
        next_ = frameStart_ = now;
        return;
    }
    next_ += step_;
    // A frame that ran late (a scene load, a stalled machine) moves the schedule on rather than
    // being caught up by frames with no sleep at all.
    if (next_ < now) next_ = now;
    std::this_thread::sleep_until(next_);
    frameStart_ = Clock::now();
}

}  // namespace app
