#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

/// The clock values of one engine (see `Time`).
struct TimeState {
    double time = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 0.25f;
    double accumulator = 0;
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    bool inFixedStep = false;
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
};

/// Game time of the current engine. Inside `FixedUpdate`, `deltaTime` is the fixed step.
class Time {
public:
    /// Seconds of game time since the engine started (the fixed time inside a fixed step).
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float fixedTime();
    static int64_t frameCount();
    static float timeScale();
    static void setTimeScale(float scale);
    /// Real seconds since the engine started.
    static float realtimeSinceStartup();
};

}  // namespace engine
