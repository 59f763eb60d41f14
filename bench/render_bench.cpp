// Rendering costs: one off-screen frame at 1080 × 1920 of 300 ball sprites under 50 UI-like
// panels (a textured quad and a text run each), drawn through the Painter as the UI does; a
// frame of a windowless screenshot run, which draws only the frame it writes; headless frames of
// many sorted sprites; and a sprite far larger than the target.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/api.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_layers.h"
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

// The scene of these benchmarks: 300 balls under 50 panels, seen 100 pixels to the unit.
void AddScene(engine::Engine& engine, bool changingTexts) {
    engine::Random::InitState(3);  // the same scene every run
    engine.AddSystem(std::make_unique<Panels>(changingTexts));
    engine::GameObject* eye = engine::CreateGameObject("Main Camera");
    eye->setTag("MainCamera");
    eye->AddComponent<engine::Camera>()->orthographicSize = 9.6f;
    for (int i = 0; i < 300; ++i) {
        auto* r = engine::CreateGameObject("ball")->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Resources::Load<engine::Sprite>(std::string("Sprites/Balls/") +
                                                            kBalls[i % kBalls.size()]);
        r->sortingOrder = i % 3;
        r->transform().setPosition(
            {engine::Random::Range(-5.0f, 5.0f), engine::Random::Range(-9.0f, 9.0f), 0});
    }
}

void Frame(benchmark::State& state, bool changingTexts) {
    engine::Log::SetQuiet(true);
    engine::Engine engine;
    auto* render = engine.GetSystem<engine::RenderSystem>();
    render->SetBackend(engine::MakeOffscreenBackend(1080, 1920));
    AddScene(engine, changingTexts);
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

enum class Run { Headless, Screenshot, ScreenshotDrawingEveryFrame };

// A frame of a 540 x 960 windowless run of the same scene: headless, writing a screenshot at
// the end (only that frame is drawn), or drawing every frame as such a run did before.
void WindowlessFrame(benchmark::State& state, Run run) {
    engine::Log::SetQuiet(true);
    std::filesystem::path shot = std::filesystem::temp_directory_path() /
                                 ("zoopop_render_bench_" + std::to_string(::getpid()) + ".png");
    {
        engine::EngineConfig config;
        if (run != Run::Headless) config.screenshot = shot.string();
        engine::Engine engine(config);
        auto* render = engine.GetSystem<engine::RenderSystem>();
        AddScene(engine, false);
        for (auto _ : state) {
            engine.Step(1.0f / 60);
            if (run == Run::ScreenshotDrawingEveryFrame) render->ReadPixel(0, 0);  // draws it
        }
        if (run != Run::Headless) render->WriteScreenshot();
        state.counters["rasterised"] = render->backend().stats().texturesRasterised;
    }
    std::filesystem::remove(shot);
    state.SetItemsProcessed(state.iterations());
}

void BM_HeadlessFrame(benchmark::State& state) {
    WindowlessFrame(state, Run::Headless);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond);

void BM_ScreenshotRunFrame(benchmark::State& state) {
    WindowlessFrame(state, Run::Screenshot);
}
BENCHMARK(BM_ScreenshotRunFrame)->Unit(benchmark::kMillisecond);

void BM_ScreenshotRunDrawingEveryFrame(benchmark::State& state) {
    WindowlessFrame(state, Run::ScreenshotDrawingEveryFrame);
}
BENCHMARK(BM_ScreenshotRunDrawingEveryFrame)->Unit(benchmark::kMillisecond);

// A headless frame of 1000 sprites spread over the sorting layers and orders: the drawing order
// is kept while nothing changes it, and built again when one renderer's order changes each frame.
void SortedFrame(benchmark::State& state, bool reorderEachFrame) {
    engine::Log::SetQuiet(true);
    engine::Engine engine;
    engine::Random::InitState(5);
    engine::GameObject* eye = engine::CreateGameObject("Main Camera");
    eye->setTag("MainCamera");
    eye->AddComponent<engine::Camera>()->orthographicSize = 9.6f;
    const auto& layers = engine::SortingLayers::layers();
    auto ball = engine::Resources::Load<engine::Sprite>("Sprites/Balls/bear");
    engine::SpriteRenderer* last = nullptr;
    for (int i = 0; i < 1000; ++i) {
        last = engine::CreateGameObject("ball")->AddComponent<engine::SpriteRenderer>();
        last->sprite = ball;
        last->setSortingLayerID(layers[static_cast<size_t>(i) % layers.size()].id);
        last->sortingOrder = engine::Random::Range(0, 10);
        last->transform().setPosition(
            {engine::Random::Range(-5.0f, 5.0f), engine::Random::Range(-9.0f, 9.0f), 0});
    }
    engine.Step(1.0f / 60);
    int frame = 0;
    for (auto _ : state) {
        if (reorderEachFrame) last->sortingOrder = ++frame % 10;
        engine.Step(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_HeadlessFrame1000SortedSprites(benchmark::State& state) {
    SortedFrame(state, false);
}
BENCHMARK(BM_HeadlessFrame1000SortedSprites)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrame1000SpritesOneReorderedEachFrame(benchmark::State& state) {
    SortedFrame(state, true);
}
BENCHMARK(BM_HeadlessFrame1000SpritesOneReorderedEachFrame)->Unit(benchmark::kMicrosecond);

long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// A mirrored ball 100000 pixels wide over a 1080 x 1920 target: cut to the target, it costs
// about one full-screen copy and no memory beyond its 4096-pixel raster.
void BM_MirroredSprite100000Pixels(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine engine;
    auto* render = engine.GetSystem<engine::RenderSystem>();
    render->SetBackend(engine::MakeOffscreenBackend(1080, 1920));
    engine::GameObject* eye = engine::CreateGameObject("Main Camera");
    eye->setTag("MainCamera");
    eye->AddComponent<engine::Camera>()->orthographicSize = 9.6f;
    auto* r = engine::CreateGameObject("ball")->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::Resources::Load<engine::Sprite>("Sprites/Balls/bear");
    float scale = 100000.0f / (r->size().x * 100);
    r->transform().setLocalScale({scale, scale, 1});
    r->flipX = true;
    engine.Step(1.0f / 60);
    long before = PeakMegabytes();
    for (auto _ : state) engine.Step(1.0f / 60);
    state.counters["peakMB"] = static_cast<double>(PeakMegabytes());
    state.counters["peakGrowthMB"] = static_cast<double>(PeakMegabytes() - before);
    state.counters["drawCalls"] = render->backend().stats().drawCalls;
}
BENCHMARK(BM_MirroredSprite100000Pixels)->Unit(benchmark::kMillisecond);

}  // namespace
