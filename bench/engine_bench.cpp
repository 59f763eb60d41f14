// Frame-loop costs: a frame of many updating objects, and many waiting coroutines resumed.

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

}  // namespace
