#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/settings/settings.h"
#include "engine/time/time.h"

namespace engine {

class World;
class Coroutines;
class Tweens;
class Scenes;
class Painter;

/// How the engine meets the machine: window or not, sound or not.
struct EngineConfig {
    /// No window and no audio device: nothing is drawn (unless `screenshot` asks for a picture).
    bool headless = true;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool mute = false;
    /// When set, the last frame is drawn off-screen into this PNG file at shutdown.
    std::string screenshot;

    /// The program's name: the window title and what its settings store calls itself.
    std::string title = "engine";
    /// Folder of the player's data under the user's data folder (see `Settings::DefaultFolder`).
    std::string dataFolderName = "engine";
    /// SQLite application id of the program's settings store.
    int storeApplicationId = StoreIdentity{}.applicationId;
};

/// A part of the engine that joins the frame loop (physics, animation, rendering, audio).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// At the start of a frame, before the fixed steps (input, platform events).
    virtual void BeginFrame() {}
    /// After every FixedUpdate of a fixed step.
    virtual void PhysicsStep(float /*dt*/) {}
    /// After the frame's Updates, coroutines and tweens, before LateUpdate.
    virtual void Animate(float /*dt*/) {}
    /// Once a frame, after LateUpdate.
    virtual void Render() {}
    /// Called by the renderer after the world is drawn, in system order (the UI draws here).
    virtual void DrawOverlay(Painter& /*painter*/) {}
    /// Once, as the engine shuts down, while the world is still whole.
    virtual void Shutdown() {}
};

/// The engine instance: the world, time, coroutines, tweens, scenes and settings store, and the
/// frame loop. One is current at a time; the static facades (`Time`, `SceneManager`, ...) use it.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    /// Runs one frame of `dt` seconds (real seconds; scaled by `Time::timeScale`).
    void Step(float dt);
    /// Runs `frames` frames of `dt` seconds each.
    void Run(int frames, float dt = 1.0f / 60.0f);
    /// Runs frames of `dt` until `seconds` of game time have passed.
    void RunFor(float seconds, float dt = 1.0f / 60.0f);

    const EngineConfig& config() const { return config_; }
    World& world() { return *world_; }
    Coroutines& coroutines() { return *coroutines_; }
    Tweens& tweens() { return *tweens_; }
    Scenes& scenes() { return *scenes_; }
    TimeState& time() { return time_; }

    /// The settings store (in memory until one is given).
    Settings& settings() { return *settings_; }
    void SetSettings(std::unique_ptr<Settings> settings);
    /// Opens the program's settings store in `folder` (the default data folder of
    /// `config().dataFolderName` when empty) and makes it the engine's.
    void OpenSettings(const std::filesystem::path& folder = {});

    void AddSystem(std::unique_ptr<EngineSystem> system);
    const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return systems_; }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

private:
    void FixedPhase();
    void FramePhase();
    void EndOfFramePhase();
    void ApplicationEvents();

    EngineConfig config_;
    TimeState time_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Coroutines> coroutines_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Scenes> scenes_;
    std::unique_ptr<Settings> settings_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    Engine* previous_ = nullptr;
};

}  // namespace engine
