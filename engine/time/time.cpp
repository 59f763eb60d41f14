/*
 * Static accessors over the `TimeState` of whichever engine is current at the call, picking
 * between the frame clock and the fixed clock by `inFixedStep`.
 */
#include "engine/time/time.h"

#include "engine/engine.h"

namespace engine {

float Time::time() {
    TimeState& t = Engine::current().time();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
// Keeps the double that `time` narrows: near 100000 seconds a float steps by about 0.008, half a
// 60 Hz frame.
double Time::timeAsDouble() {
    TimeState& t = Engine::current().time();
    return t.inFixedStep ? t.fixedTime : t.time;
}
float Time::deltaTime() {
    TimeState& t = Engine::current().time();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::current().time().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return Engine::current().time().fixedDeltaTime;
}
float Time::fixedTime() {
    return static_cast<float>(Engine::current().time().fixedTime);
}
int64_t Time::frameCount() {
    return Engine::current().time().frameCount;
}
float Time::timeScale() {
    return Engine::current().time().timeScale;
}
// A negative scale is stored as 0.
void Time::setTimeScale(float scale) {
    Engine::current().time().timeScale = scale < 0 ? 0 : scale;
}
// Reads the steady clock directly, so `timeScale` has no effect on it.
float Time::realtimeSinceStartup() {
    auto elapsed = std::chrono::steady_clock::now() - Engine::current().time().startedAt;
    return std::chrono::duration<float>(elapsed).count();
}

}  // namespace engine
