/*
 * Queues pause requests and flags quit requests on the current engine's state, then passes them to
 * the world's behaviours when the frame loop or shutdown dispatches them. With no engine, State()
 * gives null, so the reads fall back to defaults and the requests vanish.
 */
#include "engine/core/application.h"

#include "engine/engine.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

ApplicationState* State() {
    return Engine::exists() ? &Engine::current().application() : nullptr;
}

}  // namespace

void ApplicationState::DispatchEvents(World& world) {
    // Swapping the queue out first means a listener may call SetPaused during the loop: its
    // request waits for the next dispatch.
    std::vector<bool> events;
    events.swap(pauseEvents);
    for (bool event : events) {
        // Only real changes are sent: from not paused, a queue of true, true, false sends one
        // pause and one resume.
        if (event == paused) continue;
        paused = event;
        pauseChanged.Invoke(paused);
        world.ApplicationPause(paused);
    }
}

void ApplicationState::DispatchQuit(World& world) {
    if (quitting) return;
    // Set before the call, so a behaviour that triggers DispatchQuit again gets an immediate
    // return.
    quitting = true;
    world.ApplicationQuit();
}

std::string Application::platform() {
    return "Linux";
}
int Application::targetFrameRate() {
    ApplicationState* s = State();
    return s ? s->targetFrameRate : ApplicationState::kDefaultFrameRate;
}
void Application::setTargetFrameRate(int fps) {
    if (ApplicationState* s = State()) s->targetFrameRate = fps;
}
bool Application::fullscreen() {
    ApplicationState* s = State();
    return s && s->fullscreen;
}
void Application::setFullscreen(bool fullscreen) {
    if (ApplicationState* s = State()) s->fullscreen = fullscreen;
}
void Application::Quit() {
    if (ApplicationState* s = State()) s->quitRequested = true;
}
bool Application::quitRequested() {
    ApplicationState* s = State();
    return s && s->quitRequested;
}
bool Application::isQuitting() {
    ApplicationState* s = State();
    return s && s->quitting;
}

void Application::SetPaused(bool paused) {
    if (ApplicationState* s = State()) s->pauseEvents.push_back(paused);
}
bool Application::isPaused() {
    ApplicationState* s = State();
    return s && s->paused;
}

void Application::DispatchQuit() {
    if (Engine::exists()) Engine::current().application().DispatchQuit(Engine::current().world());
}

}  // namespace engine
