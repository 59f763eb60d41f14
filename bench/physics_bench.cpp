// Physics query costs on a full board: the neighbour query round a ball, a line across the
// board (the aim line), and a whole frame (one physics step) with a ball in flight or with the
// board at rest.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/api.h"
#include "engine/physics/physics.h"

namespace {

// 150 board balls under "Top/BallParent", laid out as the game does: cells 0.67 apart, odd rows
// shifted by 0.33.
std::vector<engine::Vector2> MakeBoard() {
    auto* top = engine::CreateGameObject("Top");
    auto* parent = engine::CreateGameObject("BallParent", &top->transform());
    std::vector<engine::Vector2> centres;
    for (int row = 0; row < 15; ++row)
        for (int col = 0; col < 10; ++col) {
            engine::Vector2 at{col * 0.67f + (row % 2 ? 0.33f : 0.0f) - 3.0f, 4.0f - row * 0.67f};
            auto* ball = engine::CreateGameObject("ball", &parent->transform());
            ball->setLayer(9);
            ball->transform().setLocalPosition(at);
            ball->AddComponent<engine::CircleCollider2D>()->radius = 0.3f;
            centres.push_back(at);
        }
    return centres;
}

void BM_OverlapCircleAllOnABoardOf150(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine engine;
    auto centres = MakeBoard();
    size_t i = 0, found = 0;
    for (auto _ : state) {
        auto hits = engine::Physics2D::OverlapCircleAll(centres[i], 0.5f, 1u << 9);
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
        i = (i + 1) % centres.size();
    }
    state.counters["found"] = benchmark::Counter(static_cast<double>(found) / state.iterations());
}
BENCHMARK(BM_OverlapCircleAllOnABoardOf150);

void BM_LinecastAllAcrossABoardOf150(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine engine;
    MakeBoard();
    size_t found = 0;
    for (auto _ : state) {
        auto hits = engine::Physics2D::LinecastAll({-4, -7}, {4, 5}, 1u << 9);
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["found"] = benchmark::Counter(static_cast<double>(found) / state.iterations());
}
BENCHMARK(BM_LinecastAllAcrossABoardOf150);

void BM_FrameWithABallInFlight(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine engine;
    MakeBoard();
    auto* shot = engine::CreateGameObject("shot");
    shot->setLayer(17);
    shot->AddComponent<engine::CircleCollider2D>()->radius = 0.3f;
    auto* rb = shot->AddComponent<engine::Rigidbody2D>();
    rb->gravityScale = 0;
    rb->velocity = {0, 20};  // the fired ball's speed, up through the board and over again
    for (auto _ : state) {
        if (shot->transform().position().y > 6) shot->transform().setPosition({0.0f, -6.0f, 0});
        engine.Step(0.02f);
    }
}
BENCHMARK(BM_FrameWithABallInFlight);

// A frame (one physics step) of the board at rest: nothing moves, nothing is asked.
void BM_FrameOfABoardAtRest(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine engine;
    MakeBoard();
    for (auto _ : state) engine.Step(0.02f);
}
BENCHMARK(BM_FrameOfABoardAtRest);

}  // namespace
