/*
 * Turns a text style into an open SDL_ttf font, and measures or cuts UTF-8 lines whose characters
 * may come from two font files. Get, GetFallback and For all lead to Open, which caches fonts by
 * rounded size, weight and outline and stamps them with frame_. Covers, Split, Measure and Fit
 * rest on Falls, which remembers for each code point which file draws it. Trim moves frame_ on and
 * closes fonts by their stamps, so a pointer from Open must not be kept across it.
 */
#include "engine/render/detail/fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kLargestSize = 512;

// The next character of UTF-8 text and its length in bytes; a byte that starts no valid
// character is returned alone as `kNotACharacter` (SDL_ttf draws it as it always did).
constexpr char32_t kNotACharacter = 0xFFFFFFFF;

char32_t NextCharacter(std::string_view text, size_t at, size_t& length) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    length = 1;
    if (lead < 0x80) return lead;
    // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only start overlong forms, so
    // none of them leads a character.
    size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : 0;
    if (extra == 0 || lead > 0xF4 || at + extra >= text.size()) return kNotACharacter;
    // The mask keeps the lead byte's payload bits: for C3 A9, extra is 1, the mask 0x1F gives 3,
    // and the loop makes (3 << 6) | 0x29 = 0xE9.
    char32_t c = lead & (0x3F >> extra);
    for (size_t i = 1; i <= extra; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return kNotACharacter;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    static constexpr char32_t kSmallest[4] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms (E0 80 80 decodes to 0, below 0x800), surrogates and values past
    // Unicode's end. length is still 1 here, so the caller resumes at the very next byte.
    if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kNotACharacter;
    length = extra + 1;
    return c;
}

}  // namespace

int Fonts::PixelSize(const TextStyle& style) {
    // NaN and infinity become 1; clamping before rounding keeps the result within 1 to
    // kLargestSize.
    float size = std::isfinite(style.size) ? std::clamp(style.size, 1.0f, float(kLargestSize)) : 1;
    return static_cast<int>(std::lround(size));
}

Fonts::Fonts(std::string file, std::string fallback) {
    main_.file = std::move(file);
    fallback_.file = std::move(fallback);
    // With no fallback file the face counts as failed from the start, so Open returns null without
    // trying or logging.
    fallback_.failed = fallback_.file.empty();
}

// The body runs before libraries_ is destroyed, so the fonts close while SDL_ttf is still held.
Fonts::~Fonts() {
    for (Face* face : {&main_, &fallback_})
        for (auto& [key, opened] : face->fonts) TTF_CloseFont(opened.font);
}

int Fonts::OutlinePixels(const TextStyle& style) {
    if (!style.outline) return 0;
    float w = std::isfinite(style.outlineWidth) ? std::clamp(style.outlineWidth, 1.0f, 64.0f) : 1;
    return static_cast<int>(std::lround(w));
}

TTF_Font* Fonts::Open(Face& face, const TextStyle& style, bool outline, const char* consequence) {
    if (face.failed || !libraries_.fonts()) return nullptr;
    // Sizes 15.6 and 16.2 share the font of size 16. A fill font has outline 0 whatever the
    // style's outline, so outlined and plain text share it.
    auto key = std::make_tuple(PixelSize(style), style.bold, outline ? OutlinePixels(style) : 0);
    if (auto it = face.fonts.find(key); it != face.fonts.end()) {
        it->second.lastUsed = frame_;
        return it->second.font;
    }
    TTF_Font* font = TTF_OpenFont(face.file.c_str(), std::get<0>(key));
    if (!font) {
        // One failure stops the face for every size and style, which is what keeps the error to a
        // single log line.
        face.failed = true;
        Log::Error(std::string("render: cannot open the ") + (&face == &main_ ? "" : "fallback ") +
                   "font " + face.file + " (" + TTF_GetError() + "); " + consequence);
        return nullptr;
    }
    TTF_SetFontStyle(font, style.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontOutline(font, std::get<2>(key));
    face.fonts[key] = {font, frame_};
    return font;
}

TTF_Font* Fonts::Get(const TextStyle& style, bool outline) {
    return Open(main_, style, outline, "text is not drawn");
}

TTF_Font* Fonts::GetFallback(const TextStyle& style, bool outline) {
    return Open(fallback_, style, outline, "characters the UI font lacks show as boxes");
}

bool Fonts::Falls(char32_t c, const TextStyle& style) {
    if (c == kNotACharacter) return false;
    // A new map entry starts as kUnknown, which is zero. The pointer stays good below because
    // opening fonts never touches coverage_.
    Coverage* known = c < ascii_.size() ? &ascii_[c] : &coverage_[c];
    if (*known == kUnknown) {
        TTF_Font* font = Get(style, false);
        if (!font) return false;  // nothing is drawn at all; nothing to decide for good
        bool lacks = TTF_GlyphIsProvided32(font, c) == 0;
        // The fallback file is opened only once a character is missing. If it cannot be opened,
        // the character is settled as the UI font's for good.
        TTF_Font* fallback = lacks ? GetFallback(style, false) : nullptr;
        *known = fallback && TTF_GlyphIsProvided32(fallback, c) ? kFallbackFont : kMainFont;
    }
    return *known == kFallbackFont;
}

bool Fonts::Covers(std::string_view utf8, const TextStyle& style) {
    size_t length = 1;
    for (size_t at = 0; at < utf8.size(); at += length)
        if (Falls(NextCharacter(utf8, at, length), style)) return false;
    return true;
}

// Pieces are views into utf8 and live no longer than its bytes. When only the middle character
// needs the fallback, a three-character line gives three pieces.
std::vector<Fonts::Piece> Fonts::Split(std::string_view utf8, const TextStyle& style) {
    std::vector<Piece> pieces;
    size_t length = 1;
    for (size_t at = 0; at < utf8.size(); at += length) {
        bool fallback = Falls(NextCharacter(utf8, at, length), style);
        if (pieces.empty() || pieces.back().fallback != fallback)
            pieces.push_back({utf8.substr(at, 0), fallback});
        Piece& piece = pieces.back();
        // Pieces follow one another without gaps, so lengthening the view from its own start takes
        // in exactly the character just read.
        piece.text = std::string_view(piece.text.data(), piece.text.size() + length);
    }
    return pieces;
}

TTF_Font* Fonts::For(const Piece& piece, const TextStyle& style, bool outline) {
    return piece.fallback ? GetFallback(style, outline) : Get(style, outline);
}

Vector2 Fonts::Measure(std::string_view utf8, const TextStyle& style) {
    float edge = 2.0f * static_cast<float>(OutlinePixels(style));
    TTF_Font* font = Get(style, false);
    if (!font) {
        // Without a font, a fair guess keeps layouts sensible.
        float size = static_cast<float>(PixelSize(style));
        // Counts bytes, not characters: 10 bytes at size 20 without an outline give 110 by 23.4.
        return {0.55f * size * static_cast<float>(utf8.size()) + edge, 1.17f * size + edge};
    }
    // The font measured has no outline of its own, so edge adds the outline's width on both sides.
    float height = static_cast<float>(TTF_FontHeight(font)) + edge;
    if (utf8.empty()) return {0, height};
    int w = 0, h = 0;
    if (Covers(utf8, style)) {
        // SDL_ttf needs a terminated string, which a view does not promise.
        std::string text(utf8);
        if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {0, height};
        return {static_cast<float>(w) + edge, static_cast<float>(h) + edge};
    }
    // Pieces side by side, on the UI font's line height.
    int width = 0;
    for (const Piece& piece : Split(utf8, style)) {
        std::string text(piece.text);
        if (TTF_SizeUTF8(For(piece, style, false), text.c_str(), &w, &h) != 0) return {0, height};
        width += w;
    }
    return {static_cast<float>(width) + edge, height};
}

void Fonts::Trim(int64_t frame, int64_t frames, size_t kept) {
    // What the fonts used since the last trim carry: those are never closed.
    const int64_t now = frame_;
    // Set after now is read: fonts opened or reused from here on carry the new frame.
    frame_ = frame;
    for (Face* face : {&main_, &fallback_}) {
        // Within the number kept only age closes a font, and no order is needed: the usual
        // frame sorts nothing.
        if (face->fonts.size() <= kept) {
            // With now 100 and frames 60, a font last used at 40 stays and one at 39 is closed.
            std::erase_if(face->fonts, [&](const auto& entry) {
                if (entry.second.lastUsed >= now - frames) return false;
                TTF_CloseFont(entry.second.font);
                return true;
            });
            continue;
        }
        using Entry = decltype(face->fonts)::iterator;
        // Erasing from a map leaves the other iterators valid, so these can be sorted first and
        // erased one by one.
        std::vector<Entry> byUse;
        for (auto it = face->fonts.begin(); it != face->fonts.end(); ++it) byUse.push_back(it);
        std::stable_sort(byUse.begin(), byUse.end(),
                         [](Entry a, Entry b) { return a->second.lastUsed > b->second.lastUsed; });
        for (size_t i = 0; i < byUse.size(); ++i) {
            const int64_t used = byUse[i]->second.lastUsed;
            // Fonts stamped now survive even beyond kept, so a busy frame can leave more than kept
            // open.
            if (used < now - frames || (i >= kept && used < now)) {
                TTF_CloseFont(byUse[i]->second.font);
                face->fonts.erase(byUse[i]);
            }
        }
    }
}

// extent leaves the outline out. Empty text gives true with both results zero; on false they cover
// only the pieces before the failing one.
bool Fonts::Fit(std::string_view utf8, const TextStyle& style, int width, int& extent, int& count) {
    extent = count = 0;
    for (const Piece& piece : Split(utf8, style)) {
        TTF_Font* font = For(piece, style, false);
        std::string text(piece.text);
        int w = 0, n = 0;
        // Each piece gets what the earlier ones left: with width 100 and 70 taken, the next has
        // 30.
        if (!font || TTF_MeasureUTF8(font, text.c_str(), std::max(0, width - extent), &w, &n) != 0)
            return false;
        extent += w;
        count += n;
        // Counts the bytes that are not continuations, so C3 A9 is one character, to compare with
        // SDL_ttf's count in characters.
        int characters = 0;
        for (char byte : piece.text)
            characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
        if (n < characters) break;  // the line ends inside this piece
    }
    return true;
}

}  // namespace engine
