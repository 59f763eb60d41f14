#pragma once

#include <functional>
#include <utility>

#include "engine/core/run_state.h"

namespace game {

/// How one piece of the game's whole-run state is reset. `Arm` registers the reset with the run
/// when the piece is made or first filled; it registers once until the run resets it, then again
/// when the piece is next made. Keep it in static storage beside the state it resets.
class RunRegistration {
public:
    explicit RunRegistration(std::function<void()> reset) : reset_(std::move(reset)) {}
    RunRegistration(const RunRegistration&) = delete;
    RunRegistration& operator=(const RunRegistration&) = delete;

    void Arm() {
        if (armed_) return;
        armed_ = true;
        engine::RunState::OnReset([this] {
            // Disarmed first: what the reset makes anew registers for the next run.
            armed_ = false;
            reset_();
        });
    }

private:
    std::function<void()> reset_;
    bool armed_ = false;
};

}  // namespace game
