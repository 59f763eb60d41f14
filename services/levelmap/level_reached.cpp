#include "services/levelmap/level_reached.h"

#include <utility>

#include "engine/core/run_state.h"

namespace services {
namespace {

engine::Event<int>& Listeners() {
    static engine::Event<int> event;
    return event;
}

// The run's reset drops every listener; it is registered again by the next run's first one.
bool& ResetArmed() {
    static bool armed = false;
    return armed;
}

}  // namespace

engine::Subscription LevelReached::Subscribe(std::function<void(int)> listener) {
    if (!ResetArmed()) {
        ResetArmed() = true;
        engine::RunState::OnReset([] {
            ResetArmed() = false;
            Listeners().Clear();
        });
    }
    return Listeners().Subscribe(std::move(listener));
}

void LevelReached::Raise(int number) {
    Listeners()(number);
}

}  // namespace services
