#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class World;

/// The requests and events of one engine's run: frame rate, full screen, pause and quit.
class ApplicationState {
public:
    static constexpr int kDefaultFrameRate = 60;

    int targetFrameRate = kDefaultFrameRate;
    /// The wish for the whole screen; the rendering applies it to the window.
    bool fullscreen = false;
    /// Atomic: `Application::Quit` is called from signal handlers.
    std::atomic<bool> quitRequested = false;
    bool quitting = false;
    bool paused = false;
    /// Pause (true) and resume (false) requests not yet sent.
    std::vector<bool> pauseEvents;
    /// Raised on each change of `paused`, before the behaviours hear of it: the engine's own
    /// parts (the audio) follow the pause here.
    Event<bool> pauseChanged;

    /// Sends the queued pause changes to the world's behaviours.
    void DispatchEvents(World& world);
    /// Sends the quit event to the world's behaviours unless it has been sent.
    void DispatchQuit(World& world);
};

/// The running program: platform, frame rate, and the pause, resume and quit events of the
/// current engine. With no engine the reads give the defaults (60 fps, no quit, not paused) and
/// the requests are dropped, so a signal handler may call `Quit` at any time.
class Application {
public:
    /// "Linux" on the desktop.
    static std::string platform();
    static bool isMobilePlatform() { return false; }
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);

    /// True while the program asks for the whole screen (it starts as the configuration says).
    static bool fullscreen();
    /// Asks for the whole screen or a window; the window follows as the next frame begins.
    /// Without a window the wish is only kept.
    static void setFullscreen(bool fullscreen);

    /// Asks the program to end after this frame; behaviours get `OnApplicationQuit`.
    static void Quit();
    static bool quitRequested();
    /// True once `OnApplicationQuit` has been sent.
    static bool isQuitting();

    /// Queues going to the background (true) or coming back (false); behaviours get
    /// `OnApplicationPause` at the start of the next frame, and the sound holds while paused.
    /// The window does this when it is minimised or hidden and when it shows again.
    static void SetPaused(bool paused);
    static bool isPaused();

    /// Sends the quit event now if it has not been sent (the engine does this on shutdown).
    static void DispatchQuit();
};

}  // namespace engine
