#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/api.h"

namespace engine::testing {

/// A windowless engine's configuration of 64 x 48 pixels that writes its screenshot to `shot`.
inline EngineConfig ScreenshotConfig(const std::filesystem::path& shot) {
    EngineConfig config;
    config.width = 64;
    config.height = 48;
    config.screenshot = shot.string();
    return config;
}

/// A 64 x 48 screenshot scene: a camera of 100 pixels a unit over `background`, and the render
/// fixtures' red square, scaled to `pixels` a side and centred at `x` units. Reads the render
/// test content from now on.
inline SpriteRenderer* AddSquareScene(Color background, float pixels, float x = 0) {
    Resources::SetRoot(ZOOPOP_TEST_CONTENT_DIR "/engine/render");
    GameObject* eye = CreateGameObject("Main Camera");
    eye->setTag("MainCamera");
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographicSize = 0.24f;  // 100 pixels per unit on a 48 pixel high target
    camera->backgroundColor = background;
    auto* square = CreateGameObject("red")->AddComponent<SpriteRenderer>();
    square->sprite = Resources::Load<Sprite>("red_square");
    square->transform().setLocalScale({pixels / 100, pixels / 100, 1});
    square->transform().setPosition({x, 0, 0});
    return square;
}

/// The names of the files under a folder, sorted, with their folders ("sub/a.png").
inline std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (!it->is_directory()) names.push_back(it->path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine::testing
