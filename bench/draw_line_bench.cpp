// The aim line on the loaded game scene of level 1, as drawn at every finger movement: one
// line, and three with the triple power. Reports time per call and heap allocations per call,
// counted by the replacement of the global operator new below (it serves the whole benchmark
// program but only counts; nothing else changes). The only allocations expected are the
// returned copy of each line and the results of its casts; the reference run of the same
// casts alone is reported beside it as "cast_allocs_per_call".

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/api.h"
#include "game/board/game_controller.h"
#include "game/flow/data_manager.h"
#include "game/levels/map_manager.h"
#include "game/register_components.h"
#include "game/shooting/draw_manager.h"
#include "game/shooting/power_manager.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// g++ 12 cannot see that the operator new above is the malloc one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr engine::Vector2 kStart{0, -4.5f};
// Towards the right wall, so that the line is reflected and its second cast runs.
constexpr engine::Vector2 kFinger{0.9f, -4.064f};

std::unique_ptr<engine::Engine> OpenGameScene() {
    auto engine = std::make_unique<engine::Engine>();
    game::RegisterComponents();
    engine::Layers::LoadFromContent();
    game::DataManager::Instance()->Init();
    game::DataManager::Instance()->setCurrentLevel(1);
    game::DataManager::Instance()->InitLevelData();
    if (!engine::SceneManager::LoadScene("GameScene")) return nullptr;
    engine->Step(kFrame);
    game::DrawManager::Instance()->Init(kStart);
    return engine;
}

void Run(benchmark::State& state, game::Powerups power) {
    auto engine = OpenGameScene();
    if (!engine) {
        state.SkipWithError("the game scene could not be loaded");
        return;
    }
    auto* draw = game::DrawManager::Instance();
    game::PowerManager::Instance()->powerups = power;
    draw->DrawLine(kFinger);  // the dots are taken from the pool here, once
    const long before = allocations.load();
    for (auto _ : state) draw->DrawLine(kFinger);
    const long during = allocations.load() - before;

    // The same casts alone: the straight line of each drawn line and the reflected one.
    const int lines = power == game::Powerups::TRIPLE ? 3 : 1;
    const long castsBefore = allocations.load();
    const uint32_t notMesh = ~engine::Layers::GetMask({"Mesh"});
    const uint32_t balls = engine::Layers::GetMask({"Ball"});
    for (int n = 0; n < lines; ++n) {
        const engine::Vector2 d = draw->shootDir()[static_cast<size_t>(n)];
        auto hits = engine::Physics2D::LinecastAll(kStart, kStart + d * (7 / 1.5f), notMesh);
        benchmark::DoNotOptimize(hits);
        if (d.x > 0) {
            const engine::Vector2 wall = kStart + d * ((3.8f - kStart.x) / d.x);
            const engine::Vector2 mirrored{-d.x, d.y};
            benchmark::DoNotOptimize(
                engine::Physics2D::Linecast(wall, wall + mirrored * 100, balls));
        }
    }
    const long casts = allocations.load() - castsBefore;

    game::PowerManager::Instance()->powerups = game::Powerups::NONE;
    draw->HideLine();
    const double iterations = static_cast<double>(state.iterations());
    state.counters["allocs_per_call"] = static_cast<double>(during) / iterations;
    state.counters["cast_allocs_per_call"] = static_cast<double>(casts);
    state.counters["copies_per_call"] = lines;
    engine.reset();
}

void BM_DrawLineOne(benchmark::State& state) {
    Run(state, game::Powerups::NONE);
}
void BM_DrawLineTriple(benchmark::State& state) {
    Run(state, game::Powerups::TRIPLE);
}
BENCHMARK(BM_DrawLineOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawLineTriple)->Unit(benchmark::kMicrosecond);

}  // namespace
