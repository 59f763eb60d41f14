#pragma once

#include <string>

namespace engine {

/// The running program: platform, frame rate, and the pause, resume and quit events.
class Application {
public:
    /// "Linux" on the desktop.
    static std::string platform();
    static bool isMobilePlatform() { return false; }
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);

    /// Asks the program to end after this frame; behaviours get `OnApplicationQuit`.
    static void Quit();
    static bool quitRequested();
    /// True once `OnApplicationQuit` has been sent.
    static bool isQuitting();

    /// Queues going to the background (true) or coming back (false); behaviours get
    /// `OnApplicationPause` at the start of the next frame.
    static void SetPaused(bool paused);
    static bool isPaused();

    /// Sends the quit event now if it has not been sent (the engine does this on shutdown).
    static void DispatchQuit();
    /// Runs queued pause events (the engine does this at the start of a frame).
    static void DispatchEvents();
    /// Forgets every request (a new engine starts clean).
    static void Reset();
};

}  // namespace engine
