#pragma once

#include <utility>

#include "engine/core/event.h"
#include "game/foundation/run_registration.h"

namespace game {

/// A static event of the game: its listeners last for one run. Its first listener registers
/// the reset that drops them all, so that a new engine starts with nobody listening.
template <class... Args>
class RunEvent : public engine::Event<Args...> {
    using Base = engine::Event<Args...>;

public:
    using typename Base::Listener;

    RunEvent() = default;
    // The reset holds on to this very event.
    RunEvent(const RunEvent&) = delete;
    RunEvent& operator=(const RunEvent&) = delete;

    [[nodiscard]] engine::Subscription Subscribe(Listener listener) {
        registration_.Arm();
        return Base::Subscribe(std::move(listener));
    }
    engine::EventToken operator+=(Listener listener) { return Add(std::move(listener)); }
    engine::EventToken Add(Listener listener) {
        registration_.Arm();
        return Base::Add(std::move(listener));
    }

private:
    RunRegistration registration_{[this] { this->Clear(); }};
};

}  // namespace game
