#include "game/ui/camera_size_ctr.h"

#include <cmath>

#include "game/foundation/prefab_path.h"

namespace game {

namespace {

// Screens at least this tall for their width get the middle size; the comparison is made in
// double against the ratio held as a float, which puts a rounded 1.76 below and 2.16 above.
constexpr double kTallRatio = 1.76;
constexpr double kTallestRatio = 2.16;

constexpr float kMapTall = 13.66f;
constexpr float kMapTallest = 16.45f;
constexpr float kGameTall = 6.9f;
constexpr float kGameTallest = 8.6f;

constexpr int kFrameRate = 60;

// Two decimals, ties to even (the default rounding of nearbyint), back in a float.
float RoundedRatio(int width, int height) {
    const float ratio = static_cast<float>(height) / static_cast<float>(width);
    return static_cast<float>(std::nearbyint(static_cast<double>(ratio) * 100.0) / 100.0);
}

}  // namespace

RunEvent<float> CameraSizeCtr::sizeChosen;

float CameraSizeFor(std::string_view scene, int width, int height, float sceneSize) {
    if (width <= 0 || height <= 0) return sceneSize;
    float tall = 0, tallest = 0;
    if (scene == PrefabPath::SCENE_MAP) {
        tall = kMapTall;
        tallest = kMapTallest;
    } else if (scene == PrefabPath::SCENE_GAME) {
        tall = kGameTall;
        tallest = kGameTallest;
    } else {
        return sceneSize;
    }
    const double ratio = RoundedRatio(width, height);
    if (ratio < kTallRatio) return sceneSize;
    return ratio < kTallestRatio ? tall : tallest;
}

void CameraSizeCtr::Awake() {
    engine::Application::setTargetFrameRate(kFrameRate);
    if (auto* camera = GetComponent<engine::Camera>()) sceneSize_ = camera->orthographicSize;
    Choose();
}

void CameraSizeCtr::Update() {
    if (engine::Screen::width() == width_ && engine::Screen::height() == height_) return;
    Choose();
    if (auto* camera = GetComponent<engine::Camera>()) sizeChosen(camera->orthographicSize);
}

void CameraSizeCtr::Choose() {
    width_ = engine::Screen::width();
    height_ = engine::Screen::height();
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::Warning("CameraSizeCtr: " + gameObject().name() + " has no camera");
        return;
    }
    camera->orthographicSize =
        CameraSizeFor(engine::SceneManager::activeSceneName(), width_, height_, sceneSize_);
}

}  // namespace game
