// Frame-loop costs: a frame of many updating objects, many waiting coroutines resumed, and
// component lookups up a deep tree as the UI does them.

#include <benchmark/benchmark.h>

#include "engine/api.h"

namespace {

class Spinner : public engine::Behaviour {
public:
    float angle = 0;
    // Scaled by the frame time, so a step of 1/60 s adds 1.5.
    void Update() override { angle += 90.0f * engine::Time::deltaTime(); }
};

class Waiter : public engine::Behaviour {
public:
    int resumed = 0;
    engine::Coroutine Loop() {
        for (;;) {
            // Suspends once per pass, so the endless loop gives control back to the engine and
            // each resume costs one increment.
            co_await engine::Wait::NextFrame();
            ++resumed;
        }
    }
    void Start() override { StartCoroutine(Loop(), "loop"); }
};

void BM_FrameOf2000Updates(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine engine;
    for (int i = 0; i < 2000; ++i) engine::CreateGameObject("spinner")->AddComponent<Spinner>();
    engine.Step(1.0f / 60);  // runs the Starts
    for (auto _ : state) engine.Step(1.0f / 60);
    // Counts object updates rather than frames, so the reported rate is updates per second.
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_FrameOf2000Updates);

void BM_Resume1000Coroutines(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine engine;
    for (int i = 0; i < 1000; ++i) engine::CreateGameObject("waiter")->AddComponent<Waiter>();
    // Start launches the loops in this untimed step, which keeps the cost of creating the
    // coroutines out of the measurement.
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Resume1000Coroutines);

class Panel : public engine::Behaviour {};
class Label : public engine::Behaviour {};
class Shade : public engine::Behaviour {};
class Border : public engine::Behaviour {};

// A chain of 12 objects of three components each, the panel at the top only: every lookup
// from the leaf fails on eleven objects before it succeeds, as a layout asks for its canvas.
void BM_GetComponentInParentOf12(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine engine;
    engine::GameObject* top = engine::CreateGameObject("top");
    top->AddComponent<Panel>();
    engine::GameObject* leaf = top;
    for (int i = 0; i < 11; ++i) {
        leaf = engine::CreateGameObject("part", &leaf->transform());
        leaf->AddComponent<Label>();
        leaf->AddComponent<Shade>();
        leaf->AddComponent<Border>();
    }
    for (auto _ : state) benchmark::DoNotOptimize(leaf->GetComponentInParent<Panel>());
    state.SetItemsProcessed(state.iterations() * 12);
}
BENCHMARK(BM_GetComponentInParentOf12);

}  // namespace
