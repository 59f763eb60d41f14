#include "engine/core/run_state.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

// The run's one explicit global: how to reset every piece of whole-run state.
std::vector<std::function<void()>> resets;

}  // namespace

void RunState::OnReset(std::function<void()> reset) {
    if (reset) resets.push_back(std::move(reset));
}

void RunState::Reset() {
    // What a reset registers anew (a singleton made while another is reset) waits for the next.
    std::vector<std::function<void()>> now;
    now.swap(resets);
    for (auto it = now.rbegin(); it != now.rend(); ++it) (*it)();
}

int RunState::pending() {
    return static_cast<int>(resets.size());
}

}  // namespace engine
