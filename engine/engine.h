#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/render/screen.h"
#include "engine/settings/settings.h"
#include "engine/time/time.h"

namespace engine {

class World;
class Coroutines;
class Tweens;
class Scenes;
class Painter;
class LogState;
struct RandomState;
class ApplicationState;
struct WallClockState;
class InputState;
struct LayerTable;
struct SortingLayerTable;
struct ComponentTypeRegistry;

/// Which of SDL's renderers a window draws with.
enum class RendererPreference {
    Auto,     ///< the accelerated one, unless it is only a software rasterizer
    Gpu,      ///< the accelerated one, whatever it is
    Software  ///< SDL's software renderer
};

/// How the engine meets the machine: window or not, sound or not.
struct EngineConfig {
    /// No window and no audio device: nothing is drawn (unless `screenshot` asks for a picture).
    bool headless = true;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    /// The renderer a window draws with (the off-screen and headless targets have their own).
    RendererPreference renderer = RendererPreference::Auto;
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

/// The engine instance and the frame loop. One is current at a time (an engine made while
/// another exists is current until it ends); the static facades (`Time`, `Input`, `Random`,
/// `Application`, `Layers`, `SortingLayers`, `ComponentTypes`, `WallClock`, `Log`, ...) reach the
/// current one.
///
/// It owns all the engine's state of a run: the world, time, coroutines, tweens, scenes, the
/// settings store, its systems, input, application requests, the random sequence, the layer and
/// sorting layer names, the component types, the screen size, the wall clock's fake and the log's
/// captures and quiet flag. A new engine starts all of these afresh (its own component kinds
/// registered, layer tables read from content), so nothing set in one engine reaches the next. The
/// game's whole-run state (singletons, static events) registers with `RunState::OnReset`; the first
/// engine of a run and the end of the last one run `RunState::Reset()`.
///
/// With no engine, `Log`, `Random` and `WallClock` use the program's own (which no engine sees),
/// `Application` gives its defaults and drops requests, and the other facades abort with a line
/// saying so.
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
    LogState& log() { return *log_; }
    RandomState& random() { return *random_; }
    ApplicationState& application() { return *application_; }
    WallClockState& wallClock() { return *wallClock_; }
    InputState& input() { return *input_; }
    LayerTable& layers() { return *layers_; }
    SortingLayerTable& sortingLayers() { return *sortingLayers_; }
    ComponentTypeRegistry& componentTypes() { return *componentTypes_; }
    ScreenSize& screen() { return screen_; }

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
    // Declared first so that they outlive the world and the systems, which use them to the end.
    std::unique_ptr<LogState> log_;
    std::unique_ptr<RandomState> random_;
    std::unique_ptr<ApplicationState> application_;
    std::unique_ptr<WallClockState> wallClock_;
    std::unique_ptr<InputState> input_;
    std::unique_ptr<LayerTable> layers_;
    std::unique_ptr<SortingLayerTable> sortingLayers_;
    std::unique_ptr<ComponentTypeRegistry> componentTypes_;
    ScreenSize screen_;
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
