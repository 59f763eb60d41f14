// Rendering costs: one off-screen frame at 1080 × 1920 of 300 ball sprites under 50 UI-like
// panels (a textured quad and a text run each), drawn through the Painter as the UI does.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "engine/api.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace {

constexpr std::array<const char*, 6> kBalls = {"bear", "cat", "cow", "frog", "owl", "mouse"};

class Panels : public engine::EngineSystem {
public:
    explicit Panels(bool changingTexts) : changing_(changingTexts) {
        icon_ = engine::Resources::Load<engine::Sprite>("Sprites/Balls/glow");
    }
    void DrawOverlay(engine::Painter& painter) override {
        ++frame_;
        engine::TextStyle style;
        style.size = 36;
        style.outline = true;
        for (int i = 0; i < 50; ++i) {
            float x = 40.0f + (i % 5) * 200.0f, y = 60.0f + (i / 5) * 180.0f;
            std::array<engine::Vertex, 4> quad = {
                engine::Vertex{{x, y}, engine::Color::white(), {0, 0}},
                engine::Vertex{{x + 96, y}, engine::Color::white(), {1, 0}},
                engine::Vertex{{x + 96, y + 96}, engine::Color::white(), {1, 1}},
                engine::Vertex{{x, y + 96}, engine::Color::white(), {0, 1}}};
            static constexpr std::array<int, 6> indices = {0, 1, 2, 0, 2, 3};
            painter.DrawTriangles(icon_.get(), {96, 96}, quad, indices);
            int score = changing_ ? i * 1000 + frame_ : i * 1000;
            painter.DrawText("Score " + std::to_string(score), style, {x, y + 100});
        }
    }

private:
    std::shared_ptr<engine::Sprite> icon_;
    bool changing_;
    int frame_ = 0;
};

void Frame(benchmark::State& state, bool changingTexts) {
    engine::Log::SetQuiet(true);
    engine::Engine engine;
    engine::Random::InitState(3);
    auto* render = engine.GetSystem<engine::RenderSystem>();
    render->SetBackend(engine::MakeOffscreenBackend(1080, 1920));
    engine.AddSystem(std::make_unique<Panels>(changingTexts));
    engine::GameObject* eye = engine::CreateGameObject("Main Camera");
    eye->setTag("MainCamera");
    eye->AddComponent<engine::Camera>()->orthographicSize = 9.6f;  // 100 pixels per unit
    for (int i = 0; i < 300; ++i) {
        auto* r = engine::CreateGameObject("ball")->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Resources::Load<engine::Sprite>(std::string("Sprites/Balls/") +
                                                            kBalls[i % kBalls.size()]);
        r->sortingOrder = i % 3;
        r->transform().setPosition(
            {engine::Random::Range(-5.0f, 5.0f), engine::Random::Range(-9.0f, 9.0f), 0});
    }
    engine.Step(1.0f / 60);  // rasterises every sprite and text once
    for (auto _ : state) engine.Step(1.0f / 60);
    state.counters["drawCalls"] = render->backend().stats().drawCalls;
    state.counters["rasterised"] = render->backend().stats().texturesRasterised;
    state.SetItemsProcessed(state.iterations());
}

void BM_Frame300Sprites50Panels(benchmark::State& state) {
    Frame(state, false);
}
BENCHMARK(BM_Frame300Sprites50Panels)->Unit(benchmark::kMillisecond);

// Every score text changes every frame: each run is rasterised again.
void BM_Frame300Sprites50ChangingTexts(benchmark::State& state) {
    Frame(state, true);
}
BENCHMARK(BM_Frame300Sprites50ChangingTexts)->Unit(benchmark::kMillisecond);

}  // namespace
