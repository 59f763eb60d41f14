#include "game/ui/background_ctr.h"

#include <algorithm>

#include "game/flow/data_manager.h"

namespace game {

namespace {

constexpr float kLevelsPerPicture = 20;
// Keeps the last level of a block (20, 40, ...) on that block's picture.
constexpr float kBlockEdge = 0.01f;
// A little more than the view: the picture's smoothed outermost pixels stay off screen.
constexpr float kOverscan = 1.02f;

}  // namespace

int BackgroundIndex(int currentLevel) {
    const int index =
        static_cast<int>(static_cast<float>(currentLevel) / kLevelsPerPicture - kBlockEdge);
    // A negative stored level would index before the first picture.
    return std::max(index, 0);
}

void BackgroundCtr::OnEnable() {
    const int index = BackgroundIndex(DataManager::Instance()->currentLevel());
    if (index >= static_cast<int>(pictures.size())) return;
    const std::shared_ptr<engine::Sprite>& picture = pictures[static_cast<size_t>(index)];
    if (auto* image = GetComponent<engine::Image>())
        image->sprite = picture;
    else if (auto* sprite = GetComponent<engine::SpriteRenderer>())
        sprite->sprite = picture;
    else
        engine::Log::Warning("BackgroundCtr: " + gameObject().name() + " has no image");
}

void BackgroundCover::LateUpdate() {
    Cover();
}

void BackgroundCover::Cover() {
    engine::Camera* camera = engine::Camera::main();
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (!camera || !renderer || !renderer->sprite) return;
    const engine::Vector2 picture = renderer->sprite->worldSize();
    if (picture.x <= 0 || picture.y <= 0) return;
    const float viewHeight = 2 * camera->orthographicSize;
    const float viewWidth = viewHeight * static_cast<float>(engine::Screen::width()) /
                            static_cast<float>(std::max(1, engine::Screen::height()));
    const float scale = std::max(viewWidth / picture.x, viewHeight / picture.y) * kOverscan;
    transform().setLocalScale({scale, scale, 1});
    const engine::Vector3 eye = camera->transform().position();
    transform().setPosition({eye.x, eye.y, transform().position().z});
}

}  // namespace game
