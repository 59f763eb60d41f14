/*
 * Turns lines of text into SDL textures and keeps them, so an unchanged label is rasterised once
 * and then only copied. Text and style form a key; on a miss the line is rendered to a surface in
 * memory, in one go or piece by piece when the main font does not cover it, then uploaded and
 * stored. Lookups stamp an entry with the frame number last given to Trim, which later frees
 * entries whose stamp has grown too old.
 */
#include "engine/render/detail/text_textures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// NaN and infinities count as 0, and the clamp comes before the rounding, so the cast stays in
// range: 0.5 gives 127.5, rounded to 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(std::isfinite(v) ? v : 0) * 255));
}

SDL_Color Opaque(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), 255};
}

// Everything that changes the pixels, except alpha (applied when drawing, so fades are free).
std::string Key(std::string_view text, const TextStyle& style) {
    // With no outline its colour is written as zeros, so styles differing only in an unused
    // outline colour share one texture. The text goes last, where a '|' inside it cannot be taken
    // for a separator.
    SDL_Color fill = Opaque(style.color), edge = Opaque(style.outlineColor);
    int outline = Fonts::OutlinePixels(style);
    char head[64];
    int n = std::snprintf(head, sizeof head, "%d|%d|%d|%02x%02x%02x|%02x%02x%02x|",
                          Fonts::PixelSize(style), style.bold ? 1 : 0, outline, fill.r, fill.g,
                          fill.b, outline ? edge.r : 0, outline ? edge.g : 0, outline ? edge.b : 0);
    std::string key(head, static_cast<size_t>(std::max(0, n)));
    key.append(text);
    return key;
}

// The outline is the glyphs grown by its width; the fill goes on top, centred.
SDL_Surface* FillOverEdge(SDL_Surface* fill, SDL_Surface* edge, int outline) {
    // Takes over both surfaces and returns the one the caller must free. Without an edge the text
    // is still shown, just not outlined.
    if (!edge) return fill;
    SDL_Rect at{outline, outline, fill->w, fill->h};
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(fill, nullptr, edge, &at);
    SDL_FreeSurface(fill);
    return edge;
}

// Lays a piece into a layer at (x, y), both of one colour: their coverages merge, so where
// the layer is empty the piece's pixels land unchanged (SDL's blending would round them).
void Merge(SDL_Surface* piece, SDL_Surface* layer, int x, int y) {
    // The loop below reads whole 32-bit pixels, so another format is converted first. The copy is
    // freed at the end; the piece stays the caller's.
    SDL_Surface* own = piece->format->format == SDL_PIXELFORMAT_ARGB8888
                           ? piece
                           : SDL_ConvertSurfaceFormat(piece, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!own) return;
    SDL_LockSurface(own);
    SDL_LockSurface(layer);
    // Limits the loop to the overlap of piece and layer: a piece 50 wide at x = 80 in a layer 100
    // wide is read up to column 20, and one at x = -3 from column 3.
    int left = std::max(0, -x), right = std::min(own->w, layer->w - x);
    int top = std::max(0, -y), bottom = std::min(own->h, layer->h - y);
    for (int row = top; row < bottom; ++row) {
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(own->pixels) +
                                                           row * own->pitch);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(layer->pixels) +
                                             (row + y) * layer->pitch) +
                   x;
        for (int column = left; column < right; ++column) {
            Uint32 source = from[column], below = to[column];
            Uint32 a = source >> 24, b = below >> 24;
            if (b == 0 || a == 255) {
                to[column] = source;
            } else if (a != 0) {
                // Coverage adds up without passing 255, the 127 rounding the division: 128 over
                // 128 gives 256 - 64 = 192.
                Uint32 merged = a + b - (a * b + 127) / 255;
                to[column] = (merged << 24) | (source & 0xFFFFFF);
            }
        }
    }
    SDL_UnlockSurface(layer);
    SDL_UnlockSurface(own);
    if (own != piece) SDL_FreeSurface(own);
}

}  // namespace

TextTextures::TextTextures(SDL_Renderer* renderer, Fonts& fonts)
    : renderer_(renderer), fonts_(fonts) {}

// Must run while the renderer is alive, since SDL destroys a renderer's textures along with it.
TextTextures::~TextTextures() {
    for (auto& [key, entry] : runs_)
        if (entry.run.texture) SDL_DestroyTexture(entry.run.texture);
}

// The caller frees the surface; null means nothing could be rendered. Colours go in opaque because
// the key ignores alpha.
SDL_Surface* TextTextures::Rasterise(const std::string& text, const TextStyle& style) {
    TTF_Font* fillFont = fonts_.Get(style, false);
    if (!fillFont) return nullptr;
    if (!fonts_.Covers(text, style)) return RasteriseMixed(text, style);
    SDL_Surface* fill = TTF_RenderUTF8_Blended(fillFont, text.c_str(), Opaque(style.color));
    if (!fill || !style.outline) return fill;
    TTF_Font* edgeFont = fonts_.Get(style, true);
    SDL_Surface* edge =
        edgeFont ? TTF_RenderUTF8_Blended(edgeFont, text.c_str(), Opaque(style.outlineColor))
                 : nullptr;
    return FillOverEdge(fill, edge, Fonts::OutlinePixels(style));
}

// Expects the fill font to open, which Rasterise has checked. Fill and edge are each composed in a
// layer of their own from the same starts, so they line up.
SDL_Surface* TextTextures::RasteriseMixed(const std::string& text, const TextStyle& style) {
    TTF_Font* fillFont = fonts_.Get(style, false);
    std::vector<Fonts::Piece> pieces = fonts_.Split(text, style);
    // Where each piece starts: side by side, as the line is measured.
    std::vector<int> starts;
    // Widths 40, 25 and 30 give starts 0, 40 and 65 and a total of 95.
    int width = 0;
    for (const Fonts::Piece& piece : pieces) {
        starts.push_back(width);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(fonts_.For(piece, style, false), std::string(piece.text).c_str(), &w,
                         &h) != 0)
            return nullptr;
        width += w;
    }
    // The fallback's glyphs sit on the UI font's baseline.
    int drop = 0;
    // With ascents of 30 and 24 the fallback pieces are laid 6 pixels lower. A taller fallback
    // gives a negative drop, and Merge cuts the rows above the layer.
    if (TTF_Font* fallback = fonts_.GetFallback(style, false))
        drop = TTF_FontAscent(fillFont) - TTF_FontAscent(fallback);
    auto layer = [&](bool outline, Color color) -> SDL_Surface* {
        // Outlined pieces are wider than the measured ones but keep their starts, so neighbours
        // overlap by about twice the outline; Merge joins them there without a seam.
        int grow = outline ? 2 * Fonts::OutlinePixels(style) : 0;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width + grow),
                                                              TTF_FontHeight(fillFont) + grow, 32,
                                                              SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return nullptr;
        SDL_Color c = Opaque(color);
        // Empty pixels carry the text colour at zero alpha, so scaling does not blend another
        // colour into the glyph edges.
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, c.r, c.g, c.b, 0));
        for (size_t i = 0; i < pieces.size(); ++i) {
            TTF_Font* font = fonts_.For(pieces[i], style, outline);
            if (!font) continue;
            SDL_Surface* piece =
                TTF_RenderUTF8_Blended(font, std::string(pieces[i].text).c_str(), c);
            if (!piece) continue;
            Merge(piece, surface, starts[i], pieces[i].fallback ? drop : 0);
            SDL_FreeSurface(piece);
        }
        return surface;
    };
    SDL_Surface* fill = layer(false, style.color);
    if (!fill || !style.outline) return fill;
    SDL_Surface* edge = fonts_.Get(style, true) ? layer(true, style.outlineColor) : nullptr;
    return FillOverEdge(fill, edge, Fonts::OutlinePixels(style));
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
        // A failed run is stored too, with no texture, so it is not tried again on every draw; it
        // gets another chance once Trim has dropped it.
        it = runs_.emplace(std::move(key), Entry{run, frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.run;
}

// Never rasterises, but counts as a use. The pointer leads into the cache, so copy the run rather
// than keep it past a Trim.
const TextTextures::Run* TextTextures::Find(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty()) return nullptr;
    auto it = runs_.find(Key(utf8, style));
    if (it == runs_.end()) return nullptr;
    it->second.lastUsed = frame_;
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
        // With `frames` at 180, a run stamped 100 survives frame 280 and is freed at 281.
        if (frame - it->second.lastUsed > frames) {
            if (it->second.run.texture) SDL_DestroyTexture(it->second.run.texture);
            it = runs_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
