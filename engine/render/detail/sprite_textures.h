#pragma once

#ifndef ENGINE_DETAIL_ACCESS
#error "engine detail headers are private to the engine: include the module's public header"
#endif

// Engine-private: SDL types inside. The game never includes this.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/math.h"

namespace engine {

struct Sprite;

/// Sprite images made into textures for one SDL renderer. Vector art is rasterised at the size
/// it is drawn, rounded up to a few sizes per octave, so it is crisp on any screen and a
/// scaling tween does not rasterise it every frame; PNGs are loaded once as they are.
class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    /// The texture to draw `sprite` at `pixelSize`; null when the file cannot be read (logged
    /// once per file).
    SDL_Texture* Get(const Sprite& sprite, Vector2 pixelSize);
    /// Frees textures not drawn for `frames` frames; `frame` is the frame now.
    void Trim(int64_t frame, int64_t frames);

    /// The raster length for a drawn length: exact up to 16 pixels, then eighths of an octave.
    static int Bucket(float pixels);

    int count() const { return static_cast<int>(textures_.size()); }
    int rasterised() const { return rasterised_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int64_t lastUsed = 0;
    };
    SDL_Texture* Load(const Sprite& sprite, int width, int height);

    SDL_Renderer* renderer_;
    std::map<std::tuple<std::string, int, int>, Entry> textures_;
    std::set<std::string> broken_;
    int64_t frame_ = 0;
    int rasterised_ = 0;
};

}  // namespace engine
