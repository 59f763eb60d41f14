#include "engine/render/detail/sdl_painter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Textures and fonts not used for this many frames are freed (a few seconds at 60 fps).
constexpr int64_t kUnusedFrames = 180;
// Fonts of a face kept open besides those in use: a screen shows a handful of text sizes, but a
// text that grows through a tween asks for a new size every frame, and each font holds its own
// tables and glyphs (some 150 KB).
constexpr size_t kKeptFonts = 12;
// The side of the tiles a batch cut to the target is drawn in.
constexpr double kClipTile = 128;
// A line of text up to this wide is made whole, like a sprite's largest raster; a longer one
// is made only where it shows.
constexpr float kLongestTextRun = 4096;

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(std::isfinite(v) ? v : 0) * 255));
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool Overlaps(const Rect& r, float left, float top, float right, float bottom) {
    return r.width > 0 && r.height > 0 && right > r.x && left < r.x + r.width && bottom > r.y &&
           top < r.y + r.height;
}

// One side of a rectangle: keeps the points where `sign * (coordinate - at) >= 0`.
struct Edge {
    bool vertical;  // an x bound
    double at;
    double sign;
};

double Coordinate(const SDL_Vertex& v, bool x) {
    return x ? v.position.x : v.position.y;
}

SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b, double t) {
    auto mix = [t](double p, double q) { return static_cast<float>(p + (q - p) * t); };
    auto mixByte = [t](Uint8 p, Uint8 q) {
        return static_cast<Uint8>(std::lround(p + (static_cast<double>(q) - p) * t));
    };
    return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
            {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g),
             mixByte(a.color.b, b.color.b), mixByte(a.color.a, b.color.a)},
            {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// The part of a convex polygon inside one edge (Sutherland-Hodgman), in double: the corners
// may lie millions of pixels away.
void ClipPolygon(std::vector<SDL_Vertex>& polygon, const Edge& edge,
                 std::vector<SDL_Vertex>& scratch) {
    scratch.clear();
    for (size_t i = 0; i < polygon.size(); ++i) {
        const SDL_Vertex& a = polygon[i];
        const SDL_Vertex& b = polygon[(i + 1) % polygon.size()];
        double da = edge.sign * (Coordinate(a, edge.vertical) - edge.at);
        double db = edge.sign * (Coordinate(b, edge.vertical) - edge.at);
        if (da >= 0) scratch.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            SDL_Vertex cut = Between(a, b, da / (da - db));
            // Exactly on the edge, whatever the rounding.
            (edge.vertical ? cut.position.x : cut.position.y) = static_cast<float>(edge.at);
            scratch.push_back(cut);
        }
    }
    polygon.swap(scratch);
}

// The mean of a polygon's corners, colour and sprite position included (all of them are
// linear across it).
SDL_Vertex Centre(const std::vector<SDL_Vertex>& polygon) {
    double x = 0, y = 0, u = 0, v = 0, r = 0, g = 0, b = 0, a = 0;
    for (const SDL_Vertex& p : polygon) {
        x += p.position.x, y += p.position.y, u += p.tex_coord.x, v += p.tex_coord.y;
        r += p.color.r, g += p.color.g, b += p.color.b, a += p.color.a;
    }
    double n = static_cast<double>(polygon.size());
    auto byte = [n](double sum) { return static_cast<Uint8>(std::lround(sum / n)); };
    return {{static_cast<float>(x / n), static_cast<float>(y / n)},
            {byte(r), byte(g), byte(b), byte(a)},
            {static_cast<float>(u / n), static_cast<float>(v / n)}};
}

// Where the character after the first `characters` of UTF-8 text starts.
size_t ByteOfCharacter(std::string_view text, int characters) {
    size_t at = 0;
    for (int seen = 0; at < text.size(); ++at) {
        bool starts = (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
        if (starts && seen++ == characters) break;
    }
    return at;
}

int Pixels(float length) {
    return static_cast<int>(std::clamp(length, 0.0f, 1e9f));
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer)
    : renderer_(renderer), fonts_(ENGINE_FONT_FILE), sprites_(renderer), texts_(renderer, fonts_) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Vector2 SdlPainter::size() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlPainter::DrawTriangles(const Sprite* sprite, Vector2 pixelSize,
                               std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty()) return;
    vertices_.clear();
    vertices_.reserve(vertices.size());
    float left = vertices[0].position.x, right = left;
    float top = vertices[0].position.y, bottom = top;
    for (const Vertex& v : vertices) {
        if (!Finite(v.position) || !Finite(v.uv)) return;
        vertices_.push_back({{v.position.x, v.position.y},
                             {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                             {v.uv.x, v.uv.y}});
        left = std::min(left, v.position.x), right = std::max(right, v.position.x);
        top = std::min(top, v.position.y), bottom = std::max(bottom, v.position.y);
    }
    // Indices outside the vertex list would read past it; such a batch is dropped.
    int count = static_cast<int>(vertices_.size());
    for (int i : indices)
        if (i < 0 || i >= count) return;
    // Nothing of it shows: its sprite is not even rasterised.
    const Vector2 target = size();
    const Rect visible = Visible(target);
    if (!Overlaps(visible, left, top, right, bottom)) return;
    SDL_Texture* texture = nullptr;
    if (sprite) {
        texture = sprites_.Get(*sprite, pixelSize);
        if (!texture) return;  // a broken image draws nothing rather than a plain box
    }
    ++drawCalls_;
    // SDL's software renderer scales a copy that crosses the target's edge through a temporary
    // image as large as the copy: a batch reaching far past the target is cut to it first.
    float reach = 0.5f * std::max(target.x, target.y);
    if (left < -reach || top < -reach || right > target.x + reach || bottom > target.y + reach) {
        DrawClipped(texture, indices, visible);
        return;
    }
    if (DrawRectangle(texture, vertices, indices)) return;
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), count,
                       indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlPainter::DrawClipped(SDL_Texture* texture, std::span<const int> indices,
                             const Rect& visible) {
    clipped_.clear();
    clippedIndices_.clear();
    std::vector<SDL_Vertex> polygon, scratch;
    size_t corners = (indices.empty() ? vertices_.size() : indices.size()) / 3 * 3;
    // In tiles: SDL's software renderer faults on some large textured triangles with corners
    // on the target's edge (seen with a 4096-pixel raster across 1080 x 1920); small ones it
    // draws well.
    for (double top = visible.y; top < visible.y + visible.height; top += kClipTile) {
        double bottom = std::min<double>(top + kClipTile, visible.y + visible.height);
        for (double left = visible.x; left < visible.x + visible.width; left += kClipTile) {
            double right = std::min<double>(left + kClipTile, visible.x + visible.width);
            const Edge edges[4] = {
                {true, left, 1}, {true, right, -1}, {false, top, 1}, {false, bottom, -1}};
            for (size_t i = 0; i < corners; i += 3) {
                polygon.clear();
                for (size_t k = i; k < i + 3; ++k)
                    polygon.push_back(
                        vertices_[indices.empty() ? k : static_cast<size_t>(indices[k])]);
                for (const Edge& edge : edges)
                    if (!polygon.empty()) ClipPolygon(polygon, edge, scratch);
                if (polygon.size() < 3) continue;
                // Fanned from its centre: SDL's software renderer takes two triangles that make
                // an upright rectangle for a scaled copy, which loses a mirrored image's
                // sub-texel source.
                int centre = static_cast<int>(clipped_.size());
                clipped_.push_back(Centre(polygon));
                clipped_.insert(clipped_.end(), polygon.begin(), polygon.end());
                int sides = static_cast<int>(polygon.size());
                for (int k = 0; k < sides; ++k)
                    clippedIndices_.insert(clippedIndices_.end(),
                                           {centre, centre + 1 + k, centre + 1 + (k + 1) % sides});
            }
        }
    }
    if (clippedIndices_.empty()) return;
    SDL_RenderGeometry(renderer_, texture, clipped_.data(), static_cast<int>(clipped_.size()),
                       clippedIndices_.data(), static_cast<int>(clippedIndices_.size()));
}

bool SdlPainter::DrawRectangle(SDL_Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) {
    if (vertices.size() != 4 || indices.size() != 6) return false;
    const Color& color = vertices[0].color;
    float left = vertices[0].position.x, right = left;
    float top = vertices[0].position.y, bottom = top;
    for (const Vertex& v : vertices) {
        if (!(v.color == color)) return false;
        left = std::min(left, v.position.x), right = std::max(right, v.position.x);
        top = std::min(top, v.position.y), bottom = std::max(bottom, v.position.y);
    }
    constexpr float kSlack = 1e-3f;
    auto same = [](float a, float b) { return std::fabs(a - b) <= kSlack; };
    // Each vertex on its own corner, u following x alone and v following y alone.
    int corners = 0;
    float u[2] = {0, 0}, v[2] = {0, 0};  // u at the left and right, v at the top and bottom
    bool uSet[2] = {false, false}, vSet[2] = {false, false};
    for (const Vertex& p : vertices) {
        bool atLeft = same(p.position.x, left), atTop = same(p.position.y, top);
        if (!atLeft && !same(p.position.x, right)) return false;
        if (!atTop && !same(p.position.y, bottom)) return false;
        int column = atLeft ? 0 : 1, row = atTop ? 0 : 1;
        int corner = column | (row << 1);
        if (corners & (1 << corner)) return false;
        corners |= 1 << corner;
        if (uSet[column] && !same(u[column], p.uv.x)) return false;
        if (vSet[row] && !same(v[row], p.uv.y)) return false;
        u[column] = p.uv.x, v[row] = p.uv.y;
        uSet[column] = vSet[row] = true;
    }
    // ...and the two triangles must split the rectangle along a diagonal, not overlap.
    int uses[4] = {0, 0, 0, 0};
    for (int i : indices) ++uses[i];
    int twice = -1;
    for (int i = 0; i < 4; ++i) {
        if (uses[i] == 0) return false;
        if (uses[i] == 2) {
            if (twice >= 0) {
                Vector2 a = vertices[twice].position, b = vertices[i].position;
                if (same(a.x, b.x) || same(a.y, b.y)) return false;  // a side, not a diagonal
            }
            twice = i;
        }
    }
    if (right - left <= 0 || bottom - top <= 0) return true;  // nothing to cover
    Uint8 r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a);
    SDL_FRect to{left, top, right - left, bottom - top};
    if (!texture) {
        SDL_SetRenderDrawColor(renderer_, r, g, b, a);
        SDL_RenderFillRectF(renderer_, &to);
        return true;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    float u0 = std::min(u[0], u[1]), u1 = std::max(u[0], u[1]);
    float v0 = std::min(v[0], v[1]), v1 = std::max(v[0], v[1]);
    if (u0 < -kSlack || v0 < -kSlack || u1 > 1 + kSlack || v1 > 1 + kSlack) return false;
    SDL_Rect from{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                  static_cast<int>(std::lround((u1 - u0) * tw)),
                  static_cast<int>(std::lround((v1 - v0) * th))};
    if (from.w <= 0 || from.h <= 0) return false;
    int flip = (u[0] > u[1] ? SDL_FLIP_HORIZONTAL : 0) | (v[0] > v[1] ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_RenderCopyExF(renderer_, texture, &from, &to, 0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    return true;
}

void SdlPainter::DrawText(std::string_view utf8, const TextStyle& style, Vector2 topLeft) {
    if (style.color.a <= 0 || !Finite(topLeft) || utf8.empty()) return;
    const Rect visible = Visible(size());
    TextTextures::Run run;
    if (const TextTextures::Run* made = texts_.Find(utf8, style)) {
        run = *made;
    } else {
        // Measured before it is made: a run that does not show is not made at all.
        Vector2 size = fonts_.Measure(utf8, style);
        if (!Overlaps(visible, topLeft.x, topLeft.y, topLeft.x + size.x, topLeft.y + size.y))
            return;
        if (size.x > kLongestTextRun)
            run = texts_.Get(VisiblePart(utf8, style, topLeft.x, visible), style);
        else
            run = texts_.Get(utf8, style);
    }
    if (!run.texture ||
        !Overlaps(visible, topLeft.x, topLeft.y, topLeft.x + run.width, topLeft.y + run.height))
        return;
    SDL_SetTextureAlphaMod(run.texture, Byte(style.color.a));
    SDL_FRect to{std::round(topLeft.x), std::round(topLeft.y), static_cast<float>(run.width),
                 static_cast<float>(run.height)};
    ++drawCalls_;
    SDL_RenderCopyF(renderer_, run.texture, nullptr, &to);
}

std::string SdlPainter::VisiblePart(std::string_view utf8, const TextStyle& style, float& x,
                                    const Rect& visible) {
    std::string text(utf8);
    if (!fonts_.Get(style, false)) return text;
    int extent = 0, count = 0;
    // The characters wholly before the target go, and the line starts after them...
    if (x < visible.x && fonts_.Fit(text, style, Pixels(visible.x - x), extent, count)) {
        text.erase(0, ByteOfCharacter(text, count));
        x += static_cast<float>(extent);
    }
    // ...and so do those after it, but for the one crossing its edge.
    if (fonts_.Fit(text, style, Pixels(visible.x + visible.width - x), extent, count))
        text.resize(ByteOfCharacter(text, count + 1));
    return text;
}

Rect SdlPainter::Visible(Vector2 target) const {
    if (!clip_) return {0, 0, target.x, target.y};
    float left = std::max(0.0f, clip_->x), top = std::max(0.0f, clip_->y);
    float right = std::min(target.x, clip_->x + clip_->width);
    float bottom = std::min(target.y, clip_->y + clip_->height);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

Vector2 SdlPainter::MeasureText(std::string_view utf8, const TextStyle& style) {
    return fonts_.Measure(utf8, style);
}

void SdlPainter::SetClip(const Rect& rect) {
    // A viewport reaching past the target (scaled up a thousandfold, say) is first cut to it,
    // so it converts to whole pixels; NaN hides everything.
    Rect within = rect;
    Vector2 target = size();
    if (!(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= target.x &&
          rect.y + rect.height <= target.y)) {
        auto cut = [](float v, float low, float high) {
            return std::isnan(v) ? low : std::clamp(v, low, high);
        };
        float left = cut(rect.x, 0, target.x), top = cut(rect.y, 0, target.y);
        float right = cut(rect.x + rect.width, left, target.x);
        float bottom = cut(rect.y + rect.height, top, target.y);
        within = {left, top, right - left, bottom - top};
    }
    SDL_Rect r{static_cast<int>(std::floor(within.x)), static_cast<int>(std::floor(within.y)),
               static_cast<int>(std::ceil(std::max(0.0f, within.width))),
               static_cast<int>(std::ceil(std::max(0.0f, within.height)))};
    clip_ = Rect{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                 static_cast<float>(r.h)};
    if (r.w == 0 || r.h == 0) {
        // SDL reads an empty rectangle as "no clip"; a 0-size viewport must hide everything.
        r = {-1, -1, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlPainter::ClearClip() {
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlPainter::BeginFrame(Color background) {
    ++frame_;
    drawCalls_ = 0;
    ClearClip();
    SDL_SetRenderDrawColor(renderer_, Byte(background.r), Byte(background.g), Byte(background.b),
                           Byte(background.a));
    SDL_RenderClear(renderer_);
}

void SdlPainter::EndFrame() {
    ClearClip();
    SDL_RenderFlush(renderer_);
    lastDrawCalls_ = drawCalls_;
    sprites_.Trim(frame_, kUnusedFrames);
    texts_.Trim(frame_, kUnusedFrames);
    fonts_.Trim(frame_, kUnusedFrames, kKeptFonts);
}

RenderStats SdlPainter::stats() const {
    return {lastDrawCalls_, sprites_.rasterised(), sprites_.count(), texts_.count(),
            texts_.pixels()};
}

}  // namespace engine
