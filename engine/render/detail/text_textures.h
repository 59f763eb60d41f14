#pragma once

#ifndef ENGINE_DETAIL_ACCESS
#error "engine detail headers are private to the engine: include the module's public header"
#endif

// Engine-private: SDL types inside. The game never includes this.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/detail/fonts.h"
#include "engine/render/painter.h"

// SDL's own declarations, so this header needs no SDL include path.
typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Texture SDL_Texture;
typedef struct SDL_Surface SDL_Surface;

namespace engine {

/// Runs of text made into textures, kept while they are drawn frame after frame (a label
/// costs one rasterisation, not one a frame).
class TextTextures {
public:
    TextTextures(SDL_Renderer* renderer, Fonts& fonts);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    struct Run {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    /// The run for a text and style (its alpha is applied when drawn); empty when nothing shows.
    Run Get(std::string_view utf8, const TextStyle& style);
    /// The run if it was made already (and keeps it), else null.
    const Run* Find(std::string_view utf8, const TextStyle& style);
    /// Frees runs not drawn for `frames` frames; `frame` is the frame now.
    void Trim(int64_t frame, int64_t frames);
    int count() const { return static_cast<int>(runs_.size()); }
    /// Pixels of the runs held.
    long long pixels() const;

private:
    struct Entry {
        Run run;
        int64_t lastUsed = 0;
    };
    SDL_Surface* Rasterise(const std::string& text, const TextStyle& style);
    // A line with characters the UI font lacks: its pieces drawn each with its own font.
    SDL_Surface* RasteriseMixed(const std::string& text, const TextStyle& style);

    SDL_Renderer* renderer_;
    Fonts& fonts_;
    std::unordered_map<std::string, Entry> runs_;
    int64_t frame_ = 0;
};

}  // namespace engine
