// The settings store on a real file: the lives timer writes "RestLifeTimer" on every frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/settings/settings.h"

namespace {

namespace fs = std::filesystem;

/// A store in a fresh temporary folder, removed afterwards.
class TempStore {
public:
    explicit TempStore(const char* name)
        : folder_(fs::temp_directory_path() /
                  (std::string("zoopop_bench_") + name + "_" + std::to_string(getpid()))) {
        fs::remove_all(folder_);
        settings_ = engine::Settings::Open(folder_ / "settings.db");
    }
    ~TempStore() {
        settings_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    engine::Settings& settings() { return *settings_; }

private:
    fs::path folder_;
    std::unique_ptr<engine::Settings> settings_;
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
    TempStore store("setfloat");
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
    TempStore store("getint");
    engine::Settings& settings = store.settings();
    FillRecord(settings);
    for (auto _ : state) benchmark::DoNotOptimize(settings.GetInt("Lifes", 5));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SettingsGetInt);

}  // namespace
