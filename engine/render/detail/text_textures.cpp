/*
 * Turns styled strings into textures and keeps them in a map, keyed by the text and the style
 * values that shape its pixels. Get rasterises a run on a miss, while Find only looks. Both stamp
 * the run with frame_, which Trim sets before it frees runs left unused too long, so ages hold
 * only if Trim is called as frames advance. The cache owns the textures: a caller draws a run but
 * must not destroy it, or keep it past the Trim that drops it.
 */
#include "engine/render/detail/text_textures.h"

#include <SDL_ttf.h>

#include <cmath>
#include <cstring>

namespace engine {
namespace {

// NaN and infinities count as 0, the rest is clamped: 0.5 gives 127.5, rounded to 128, and 3 gives
// 255.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(std::isfinite(v) ? v : 0) * 255));
}

SDL_Color Opaque(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), 255};
}

// Everything that changes the pixels, except alpha (applied when drawing, so fades are free).
std::string Key(std::string_view text, const TextStyle& style) {
    SDL_Color fill = Opaque(style.color), edge = Opaque(style.outlineColor);
    int outline = Fonts::OutlinePixels(style);
    char head[64];
    // With an outline of 0 pixels the edge colour is written as zeros, so styles that differ just
    // in an unseen outline colour share one texture.
    int n = std::snprintf(head, sizeof head, "%d|%d|%d|%02x%02x%02x|%02x%02x%02x|",
                          Fonts::PixelSize(style), style.bold ? 1 : 0, outline, fill.r, fill.g,
                          fill.b, outline ? edge.r : 0, outline ? edge.g : 0, outline ? edge.b : 0);
    std::string key(head, static_cast<size_t>(std::max(0, n)));
    key.append(text);
    return key;
}

}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer, Fonts& fonts)
    : renderer_(renderer), fonts_(fonts) {}

TextTextures::~TextTextures() {
    for (auto& [key, entry] : runs_)
        if (entry.run.texture) SDL_DestroyTexture(entry.run.texture);
}

// The caller must free the surface returned, which is null when the fill cannot be made. If the
// outline's font or glyphs fail, the plain fill is returned instead.
SDL_Surface* TextTextures::Rasterise(const std::string& text, const TextStyle& style) {
    TTF_Font* fillFont = fonts_.Get(style, false);
    if (!fillFont) return nullptr;
    SDL_Surface* fill = TTF_RenderUTF8_Blended(fillFont, text.c_str(), Opaque(style.color));
    if (!fill || !style.outline) return fill;
    TTF_Font* edgeFont = fonts_.Get(style, true);
    SDL_Surface* edge =
        edgeFont ? TTF_RenderUTF8_Blended(edgeFont, text.c_str(), Opaque(style.outlineColor))
                 : nullptr;
    if (!edge) return fill;
    // The outline is the glyphs grown by its width; the fill goes on top, centred.
    int outline = Fonts::OutlinePixels(style);
    SDL_Rect at{outline, outline, fill->w, fill->h};
    // Blending lets the outline show wherever the fill is transparent; a plain copy would
    // overwrite it with empty pixels.
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(fill, nullptr, edge, &at);
    SDL_FreeSurface(fill);
    return edge;
}

TextTextures::Run TextTextures::Get(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty()) return {};
    std::string key = Key(utf8, style);
    auto it = runs_.find(key);
    if (it == runs_.end()) {
        Run run;
        if (SDL_Surface* surface = Rasterise(std::string(utf8), style)) {
            run.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            run.width = surface->w;
            run.height = surface->h;
            SDL_FreeSurface(surface);
            if (run.texture) SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
        }
        // A failed run is stored too, with a null texture, so the same text is not rasterised
        // again on the next call.
        it = runs_.emplace(std::move(key), Entry{run, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.run;
}

const TextTextures::Run* TextTextures::Find(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty()) return nullptr;
    auto it = runs_.find(Key(utf8, style));
    if (it == runs_.end()) return nullptr;
    it->second.lastUsed = frame_;
    // Growth of the map does not move its elements, so the pointer holds until Trim erases this
    // run.
    return &it->second.run;
}

long long TextTextures::pixels() const {
    long long total = 0;
    for (const auto& [key, entry] : runs_)
        total += static_cast<long long>(entry.run.width) * entry.run.height;
    return total;
}

void TextTextures::Trim(int64_t frame, int64_t frames) {
    frame_ = frame;
    for (auto it = runs_.begin(); it != runs_.end();) {
        // With `frames` at 60, a run last used at frame 100 is kept at frame 160 and freed at 161.
        if (frame - it->second.lastUsed > frames) {
            if (it->second.run.texture) SDL_DestroyTexture(it->second.run.texture);
            it = runs_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
