#include "engine/core/application.h"

#include <vector>

#include "engine/engine.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

struct State {
    int targetFrameRate = 60;
    bool quitRequested = false;
    bool quitting = false;
    bool paused = false;
    std::vector<bool> pauseEvents;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

std::string Application::platform() {
    return "Linux";
}
int Application::targetFrameRate() {
    return state().targetFrameRate;
}
void Application::setTargetFrameRate(int fps) {
    state().targetFrameRate = fps;
}
void Application::Quit() {
    state().quitRequested = true;
}
bool Application::quitRequested() {
    return state().quitRequested;
}
bool Application::isQuitting() {
    return state().quitting;
}

void Application::SetPaused(bool paused) {
    state().pauseEvents.push_back(paused);
}
bool Application::isPaused() {
    return state().paused;
}

void Application::DispatchEvents() {
    State& s = state();
    std::vector<bool> events;
    events.swap(s.pauseEvents);
    for (bool paused : events) {
        if (paused == s.paused) continue;
        s.paused = paused;
        if (Engine::exists()) Engine::current().world().ApplicationPause(paused);
    }
}

void Application::DispatchQuit() {
    State& s = state();
    if (s.quitting) return;
    s.quitting = true;
    if (Engine::exists()) Engine::current().world().ApplicationQuit();
}

void Application::Reset() {
    int fps = state().targetFrameRate;
    state() = State{};
    state().targetFrameRate = fps;
}

}  // namespace engine
