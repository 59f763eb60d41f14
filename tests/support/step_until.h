#pragma once

#include "engine/engine.h"
#include "engine/time/time.h"

namespace testing_support {

/// Steps `engine` in frames of `dt` until `done()` holds. Returns the game seconds it took
/// (0 when it held at once), or -1 when `limit` seconds passed first.
template <class Done>
double StepUntil(engine::Engine& engine, Done&& done, double limit = 10, float dt = 1.0f / 60.0f) {
    const double start = engine::Time::timeAsDouble();
    while (!done()) {
        if (engine::Time::timeAsDouble() - start > limit) return -1;
        engine.Step(dt);
    }
    return engine::Time::timeAsDouble() - start;
}

}  // namespace testing_support
