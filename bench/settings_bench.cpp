// The settings store on a real file: the lives timer writes "RestLifeTimer" on every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/settings/settings.h"
#include "tests/support/temp_folder.h"

namespace {

/// A store in a folder of its own, removed afterwards.
class TempStore {
public:
    engine::Settings& settings() { return *settings_; }

private:
    testing_support::TempFolder folder_;  // outlives the store, which closes first
    std::unique_ptr<engine::Settings> settings_ =
        engine::Settings::Open(folder_ / engine::Settings::kFileName);
};

void FillRecord(engine::Settings& settings) {
    // About the size of the player record: lives, gems, level, and best score/stars per level.
    settings.SetInt("Lifes", 3);
    settings.SetInt("Gems", 120);
    settings.SetInt("OpenLevel", 40);
    for (int level = 1; level <= 100; ++level) {
        settings.SetInt("score" + std::to_string(level), level * 1000);
        settings.SetInt("star" + std::to_string(level), level % 4);
    }
}

void BM_SettingsSetFloat(benchmark::State& state) {
    TempStore store;
    engine::Settings& settings = store.settings();
    if (settings.inMemory()) {
        state.SkipWithError("the store fell back to memory");
        return;
    }
    FillRecord(settings);
    float timer = 960.0f;
    for (auto _ : state) {
        timer -= 1.0f / 60.0f;  // a different value every frame, as the countdown
        settings.SetFloat("RestLifeTimer", timer);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsSetFloat);

void BM_SettingsGetInt(benchmark::State& state) {
    TempStore store;
    engine::Settings& settings = store.settings();
    FillRecord(settings);
    for (auto _ : state) benchmark::DoNotOptimize(settings.GetInt("Lifes", 5));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsGetInt);

}  // namespace
