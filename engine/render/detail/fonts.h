#pragma once

#ifndef ENGINE_DETAIL_ACCESS
#error "engine detail headers are private to the engine: include the module's public header"
#endif

// Engine-private: SDL types inside. The game never includes this.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/detail/sdl_libraries.h"
#include "engine/render/painter.h"

// SDL_ttf's own declaration, so this header needs no SDL include path.
typedef struct _TTF_Font TTF_Font;

namespace engine {

/// Debian's fonts-droid-fallback: wide coverage (CJK and its punctuation) for the characters
/// the UI font lacks.
inline constexpr const char* kFallbackFontFile =
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

/// The UI font (DejaVu Sans) opened once per pixel size, weight and outline width, with a
/// fallback font for the characters it lacks, opened the same way when first needed. A font
/// is kept while it is used; `Trim` closes the others between frames.
class Fonts {
public:
    /// An empty `fallback` means none: missing characters show the UI font's box.
    explicit Fonts(std::string file, std::string fallback = kFallbackFontFile);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    /// The font for a style; null when the font file cannot be read (logged once).
    TTF_Font* Get(const TextStyle& style, bool outline);
    /// The fallback font for a style; null when there is none or its file cannot be read
    /// (logged once).
    TTF_Font* GetFallback(const TextStyle& style, bool outline);
    /// The font's size in whole pixels, within sane bounds.
    static int PixelSize(const TextStyle& style);
    /// The outline width in whole pixels (zero without an outline).
    static int OutlinePixels(const TextStyle& style);
    /// Size of one line, outline included; an estimate when there is no font.
    Vector2 Measure(std::string_view utf8, const TextStyle& style);

    /// A stretch of a line drawn with one font.
    struct Piece {
        std::string_view text;
        bool fallback = false;
    };
    /// True when the UI font draws every character of the text (no fallback is needed).
    bool Covers(std::string_view utf8, const TextStyle& style);
    /// The line cut where it passes between the UI font and the fallback; a character goes
    /// to the fallback only when the UI font lacks it and the fallback has it.
    std::vector<Piece> Split(std::string_view utf8, const TextStyle& style);
    /// The font a piece is drawn with (null when there is none).
    TTF_Font* For(const Piece& piece, const TextStyle& style, bool outline);
    /// How much of a line fits in `width` pixels: the width it takes and its character count.
    /// False when it cannot be measured.
    bool Fit(std::string_view utf8, const TextStyle& style, int width, int& extent, int& count);

    /// Between frames (no font handed out is still in use): closes the fonts not used for
    /// `frames` frames, and past the `kept` used last of each face, those used before them.
    /// `frame` is the frame now; a font closed is opened again when next asked for.
    void Trim(int64_t frame, int64_t frames, size_t kept);
    /// How many fonts are open.
    int count() const { return static_cast<int>(main_.fonts.size() + fallback_.fonts.size()); }

private:
    struct Opened {
        TTF_Font* font = nullptr;
        int64_t lastUsed = 0;
    };
    struct Face {
        std::string file;
        bool failed = false;
        std::map<std::tuple<int, bool, int>, Opened> fonts;
    };
    TTF_Font* Open(Face& face, const TextStyle& style, bool outline, const char* consequence);
    // Whether a character is drawn with the fallback; cached, as the answer is the same at
    // every size.
    bool Falls(char32_t c, const TextStyle& style);

    SdlLibraries libraries_;
    Face main_, fallback_;
    // What each font has, for ASCII in a table and beyond it by code point.
    enum Coverage : uint8_t { kUnknown, kMainFont, kFallbackFont };
    std::array<Coverage, 128> ascii_{};
    std::unordered_map<char32_t, Coverage> coverage_;
    int64_t frame_ = 0;
};

}  // namespace engine
