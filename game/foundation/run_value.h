#pragma once

#include <utility>

#include "game/foundation/run_registration.h"

namespace game {

/// A static value of the game that a new run starts at its first value again. Writing it
/// registers the reset.
template <class T>
class RunValue {
public:
    explicit RunValue(T initial) : initial_(initial), value_(std::move(initial)) {}
    RunValue(const RunValue&) = delete;
    RunValue& operator=(const RunValue&) = delete;

    RunValue& operator=(T value) {
        registration_.Arm();
        value_ = std::move(value);
        return *this;
    }
    const T& get() const { return value_; }
    operator const T&() const { return value_; }

private:
    T initial_;
    T value_;
    RunRegistration registration_{[this] { value_ = initial_; }};
};

}  // namespace game
