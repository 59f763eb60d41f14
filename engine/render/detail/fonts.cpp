/*
 * Opens SDL_ttf fonts from one file, keeps them for reuse and measures text with them. Get is the
 * single place that opens fonts; it stores them in fonts_, which the destructor closes, so callers
 * must not close what they receive. Once an open fails, failed_ stops further attempts and Measure
 * falls back to estimates.
 */
#include "engine/render/detail/fonts.h"

#include <SDL_ttf.h>

#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kLargestSize = 512;

}  // namespace

int Fonts::PixelSize(const TextStyle& style) {
    // Infinity and NaN both become 1, not the largest size; 12.5 rounds to 13.
    float size = std::isfinite(style.size) ? std::clamp(style.size, 1.0f, float(kLargestSize)) : 1;
    return static_cast<int>(std::lround(size));
}

Fonts::Fonts(std::string file) : file_(std::move(file)) {}

Fonts::~Fonts() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

int Fonts::OutlinePixels(const TextStyle& style) {
    if (!style.outline) return 0;
    float w = std::isfinite(style.outlineWidth) ? std::clamp(style.outlineWidth, 1.0f, 64.0f) : 1;
    return static_cast<int>(std::lround(w));
}

TTF_Font* Fonts::Get(const TextStyle& style, bool outline) {
    if (failed_ || !libraries_.fonts()) return nullptr;
    // Sizes are rounded before they enter the key, so 12.1 and 12.3 share a font. Asking for the
    // outline of a style without one gives 0 and thus the plain font.
    auto key = std::make_tuple(PixelSize(style), style.bold, outline ? OutlinePixels(style) : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file_.c_str(), std::get<0>(key));
    if (!font) {
        failed_ = true;
        Log::Error("render: cannot open the font " + file_ + " (" + TTF_GetError() +
                   "); text is not drawn");
        return nullptr;
    }
    TTF_SetFontStyle(font, style.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontOutline(font, std::get<2>(key));
    fonts_[key] = font;
    return font;
}

Vector2 Fonts::Measure(std::string_view utf8, const TextStyle& style) {
    // The outline adds its width on both sides, so 2 pixels widen and heighten the text by 4.
    float edge = 2.0f * static_cast<float>(OutlinePixels(style));
    TTF_Font* font = Get(style, false);
    if (!font) {
        // Without a font, a fair guess keeps layouts sensible.
        float size = static_cast<float>(PixelSize(style));
        // Counts bytes, not characters: "Play" at size 20 without outline gives 44 by 23.4.
        return {0.55f * size * static_cast<float>(utf8.size()) + edge, 1.17f * size + edge};
    }
    float height = static_cast<float>(TTF_FontHeight(font)) + edge;
    if (utf8.empty()) return {0, height};
    int w = 0, h = 0;
    // SDL_ttf expects a terminated string, which a string_view does not promise.
    std::string text(utf8);
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {0, height};
    return {static_cast<float>(w) + edge, static_cast<float>(h) + edge};
}

}  // namespace engine
