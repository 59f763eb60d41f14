#pragma once

#ifndef ENGINE_DETAIL_ACCESS
#error "engine detail headers are private to the engine: include the module's public header"
#endif

// Engine-private: SDL types inside. The game never includes this.

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/math.h"
#include "engine/render/detail/sdl_libraries.h"
#include "engine/render/painter.h"

// SDL_ttf's own declaration, so this header needs no SDL include path.
typedef struct _TTF_Font TTF_Font;

namespace engine {

/// The UI font (DejaVu Sans) opened once per pixel size, weight and outline width.
class Fonts {
public:
    explicit Fonts(std::string file);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    /// The font for a style; null when the font file cannot be read (logged once).
    TTF_Font* Get(const TextStyle& style, bool outline);
    /// The font's size in whole pixels, within sane bounds.
    static int PixelSize(const TextStyle& style);
    /// The outline width in whole pixels (zero without an outline).
    static int OutlinePixels(const TextStyle& style);
    /// Size of one line, outline included; an estimate when there is no font.
    Vector2 Measure(std::string_view utf8, const TextStyle& style);

private:
    SdlLibraries libraries_;
    std::string file_;
    bool failed_ = false;
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
};

}  // namespace engine
