#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"

namespace engine {

/// An image (".svg", rasterised at the size it is drawn, or ".png"). An optional
/// "<path>.sprite.json" beside it gives { "pivot": [x, y], "pixelsPerUnit": n }.
struct Sprite {
    std::string name;
    std::filesystem::path file;
    /// Size of the source image in pixels (an SVG's width and height).
    Vector2 pixelSize;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    /// Size in world units.
    Vector2 worldSize() const { return pixelSize / pixelsPerUnit; }
};

/// Named sprites ("*.atlas.json": { "sprites": { "name": "Sprites/path", ... } }).
struct SpriteAtlas {
    std::string name;
    std::unordered_map<std::string, std::string> paths;

    /// The sprite of that name, or null.
    std::shared_ptr<Sprite> GetSprite(std::string_view spriteName) const;
};

/// Registers the sprite, atlas and audio kinds with `Resources`.
void RegisterMediaKinds();

}  // namespace engine
