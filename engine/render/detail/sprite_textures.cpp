/*
 * Turns sprites into SDL textures on demand and caches them by file path and raster size. Get
 * works out the size, looks the key up and calls Load on a miss; a file that fails is remembered
 * in broken_. An SVG can have several entries, one for each size it was needed at, while any other
 * image has a single one. Lookups stamp their entry with frame_, which Trim sets and compares to
 * free idle textures.
 */
#include "engine/render/detail/sprite_textures.h"

#include <SDL_image.h>

#include <cmath>

#include "engine/assets/sprite.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// No sprite needs more than the largest screen it is drawn on.
constexpr int kLargestRaster = 4096;

bool IsVector(const Sprite& sprite) {
    return sprite.file.extension() == ".svg";
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

SpriteTextures::~SpriteTextures() {
    for (auto& [key, entry] : textures_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

// Rounds a length up to one of eight steps per power of two, so a slowly growing sprite reuses its
// raster: 100 has octave 64 and step 8, giving 104. Lengths up to 16 stay exact, which also keeps
// the step from being zero. The small slack lets 64.0005 stay 64 instead of jumping to 72.
int SpriteTextures::Bucket(float pixels) {
    if (!std::isfinite(pixels) || pixels <= 1) return 1;
    int n = static_cast<int>(std::ceil(pixels - 1e-3f));
    if (n <= 16) return n;
    int octave = 1 << static_cast<int>(std::floor(std::log2(static_cast<float>(n))));
    int step = octave / 8;
    return std::min(kLargestRaster, (n + step - 1) / step * step);
}

SDL_Texture* SpriteTextures::Get(const Sprite& sprite, Vector2 pixelSize) {
    int width = 0, height = 0;
    if (IsVector(sprite)) {
        // Keep the art's aspect: bucket the longer side, derive the other.
        Vector2 source = sprite.pixelSize;
        if (source.x <= 0 || source.y <= 0) source = {1, 1};
        // The larger ratio makes the raster cover both sides: 200 x 100 art drawn at 100 x 80 gets
        // scale 0.8 and a 160 x 80 raster.
        float scale = std::max(pixelSize.x / source.x, pixelSize.y / source.y);
        bool wide = source.x >= source.y;
        int longSide = Bucket((wide ? source.x : source.y) * scale);
        float shortSide = (wide ? source.y / source.x : source.x / source.y) * longSide;
        int other = std::max(1, static_cast<int>(std::lround(shortSide)));
        width = wide ? longSide : other;
        height = wide ? other : longSide;
    }
    // Images other than SVG keep 0 x 0 here, so one texture serves every drawn size.
    auto key = std::make_tuple(sprite.file.string(), width, height);
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        // Checked after the cache, so sizes already rasterised still draw.
        if (broken_.contains(std::get<0>(key))) return nullptr;
        SDL_Texture* texture = Load(sprite, width, height);
        if (!texture) {
            broken_.insert(std::get<0>(key));
            return nullptr;
        }
        it = textures_.emplace(key, Entry{texture, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

SDL_Texture* SpriteTextures::Load(const Sprite& sprite, int width, int height) {
    std::string file = sprite.file.string();
    if (!IsVector(sprite)) {
        // A PNG is decoded at its own size, into an image that size: its header is checked
        // first, so a file claiming 100000 pixels a side costs nothing.
        Vector2 size = sprite.pixelSize;
        std::string refusal;
        if (size.x <= 0 || size.y <= 0)
            refusal = "not a PNG image";
        else if (size.x > kLargestRaster || size.y > kLargestRaster)
            refusal = "its " + std::to_string(static_cast<long long>(size.x)) + " x " +
                      std::to_string(static_cast<long long>(size.y)) + " pixels are more than " +
                      std::to_string(kLargestRaster) + " a side";
        if (!refusal.empty()) {
            Log::Error("render: cannot draw the sprite " + file + ": " + refusal);
            return nullptr;
        }
    }
    SDL_Surface* surface = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
        // Neither loader closes the stream, so it is closed below.
        surface = IsVector(sprite) ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
        SDL_RWclose(rw);
    }
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!texture) {
        // Logged once: the file is marked broken, so later frames skip it quietly.
        Log::Error("render: cannot draw the sprite " + file + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ++rasterised_;
    return texture;
}

void SpriteTextures::Trim(int64_t frame, int64_t frames) {
    frame_ = frame;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Lookups carry the frame of the last Trim: with a limit of 180, an entry stamped 10
        // survives frame 190 and goes at 191.
        if (frame - it->second.lastUsed > frames) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
