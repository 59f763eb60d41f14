/*
 * Builds an engine, drives its frames and tears it down. Construction makes the new engine current
 * and remembers the one before it, which the destructor puts back, so nested engines have to end
 * newest first. Step clamps the time, takes input and pause events, runs as many fixed steps as
 * the accumulated time covers, then one FramePhase, rendering and cleanup. The systems are called
 * in the order they were added, and the Run methods only repeat Step.
 */
#include "engine/engine.h"

#include <cstdio>
#include <cstdlib>

#include "engine/assets/sprite.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/run_state.h"
#include "engine/core/wall_clock.h"
#include "engine/input/input_state.h"
#include "engine/modules.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/scene/component_types.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/settings/settings.h"
#include "engine/time/coroutine.h"
#include "engine/time/tween.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

Engine*& currentEngine() {
    static Engine* e = nullptr;
    return e;
}

void RegisterEngineTypes() {
    RegisterTemplateKinds();
    RegisterMediaKinds();
    ComponentTypes::Add<Behaviour>("Behaviour");
    Layers::LoadFromContent();
}

}  // namespace

// The initialisers run while the enclosing engine is still current, so log_ chains onto that
// engine's log, or onto the program's when there is none.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      log_(std::make_unique<LogState>(exists() ? &current().log() : &Log::program())),
      random_(std::make_unique<RandomState>()),
      application_(std::make_unique<ApplicationState>()),
      wallClock_(std::make_unique<WallClockState>()),
      input_(std::make_unique<InputState>()),
      layers_(std::make_unique<LayerTable>()),
      sortingLayers_(std::make_unique<SortingLayerTable>()),
      componentTypes_(std::make_unique<ComponentTypeRegistry>()),
      world_(std::make_unique<World>()),
      coroutines_(std::make_unique<Coroutines>()),
      tweens_(std::make_unique<Tweens>()),
      scenes_(std::make_unique<Scenes>()),
      settings_(Settings::OpenInMemory()) {
    previous_ = currentEngine();
    // The first engine of a run starts from empty whole-run state.
    if (!previous_) RunState::Reset();
    // Has to come before the registration below: ComponentTypes and Layers write to the current
    // engine, so they would otherwise fill the enclosing one or abort.
    currentEngine() = this;
    application_->fullscreen = config_.fullscreen;
    RegisterEngineTypes();
    // Systems join in this order: input first (it feeds the UI), rendering last.
    InstallInput(*this);
    InstallPhysics(*this);
    InstallAnimation(*this);
    InstallAudio(*this);
    InstallUi(*this);
    InstallRender(*this);
}

Engine::~Engine() {
    application_->DispatchQuit(*world_);
    // Every system shuts down before any is destroyed, with the world still whole. This engine
    // stays current until the world is gone, so code run by the teardown can still reach it
    // through Engine::current().
    for (auto& s : systems_) s->Shutdown();
    world_->Clear();
    systems_.clear();
    tweens_.reset();
    coroutines_.reset();
    world_.reset();
    currentEngine() = previous_;
    // Nothing of the run outlives its last engine (singletons may point into this one).
    if (!previous_) RunState::Reset();
}

Engine& Engine::current() {
    Engine* e = currentEngine();
    if (!e) {
        std::fputs("engine: no Engine exists\n", stderr);
        std::abort();
    }
    return *e;
}

bool Engine::exists() {
    return currentEngine() != nullptr;
}

void Engine::SetSettings(std::unique_ptr<Settings> settings) {
    // A null store is ignored and the old one kept, since settings() dereferences the pointer
    // unchecked.
    if (settings) settings_ = std::move(settings);
}

void Engine::OpenSettings(const std::filesystem::path& folder) {
    const std::filesystem::path where =
        folder.empty() ? Settings::DefaultFolder(config_.dataFolderName) : folder;
    settings_ = Settings::Open(where / Settings::kFileName,
                               StoreIdentity{config_.title, config_.storeApplicationId});
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    // Not to be called from a system's own frame callback: growing the vector would invalidate the
    // loop that is walking it.
    systems_.push_back(std::move(system));
}

void Engine::Step(float dt) {
    TimeState& t = time_;
    // A negative dt becomes 0 and a long stall is cut to maximumDeltaTime, which also bounds how
    // many fixed steps one frame can owe.
    dt = std::max(0.0f, std::min(dt, t.maximumDeltaTime));
    t.unscaledDeltaTime = dt;
    t.deltaTime = dt * t.timeScale;
    t.time += t.deltaTime;
    ++t.frameCount;

    // 1. input and application events
    for (auto& s : systems_) s->BeginFrame();
    // Follows BeginFrame, so a pause that a system queues there reaches the behaviours in this
    // same frame.
    application_->DispatchEvents(*world_);
    // 2. fixed steps
    t.accumulator += t.deltaTime;
    // The small tolerance lets a step run when rounding leaves the accumulator just short of it.
    // With a fixedDeltaTime of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over to
    // the next frame. The loop ends only if fixedDeltaTime is above zero.
    while (t.accumulator >= t.fixedDeltaTime - 1e-7) {
        t.accumulator -= t.fixedDeltaTime;
        FixedPhase();
    }
    // 3. starts, updates, coroutines, tweens, animation, late updates
    FramePhase();
    // 4. render
    for (auto& s : systems_) s->Render();
    // 5. end of frame
    coroutines_->RunEndOfFrame();
    // 6. deferred destruction, scene loads
    world_->RunTimedDestroys(t.time);
    scenes_->Update(t.frameCount);
    world_->Purge();
}

void Engine::FixedPhase() {
    TimeState& t = time_;
    t.fixedTime += t.fixedDeltaTime;
    ++t.fixedStepCount;
    t.inFixedStep = true;
    world_->RunFixedUpdates();
    for (auto& s : systems_) s->PhysicsStep(t.fixedDeltaTime);
    // Fixed coroutines resume after the physics step, still with inFixedStep set.
    coroutines_->RunFixed();
    t.inFixedStep = false;
}

void Engine::FramePhase() {
    world_->RunPendingStarts();
    world_->RunUpdates();
    coroutines_->RunFrame();
    // Tweens and animation take the scaled time, so a timeScale of 0 freezes them while updates
    // still run.
    tweens_->Update(time_.deltaTime);
    for (auto& s : systems_) s->Animate(time_.deltaTime);
    world_->RunLateUpdates();
}

void Engine::Run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Engine::RunFor(float seconds, float dt) {
    // The margin stops rounding from adding a frame. It counts scaled game time, so dt and
    // timeScale must both be positive or the loop never ends.
    double end = time_.time + seconds - 1e-6;
    while (time_.time < end) Step(dt);
}

}  // namespace engine
