#include "engine/render/detail/sdl_painter.h"

#include <cmath>

namespace engine {
namespace {

// Textures not drawn for this many frames are freed (a few seconds at 60 fps).
constexpr int64_t kUnusedFrames = 180;

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(std::isfinite(v) ? v : 0) * 255));
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer)
    : renderer_(renderer), fonts_(ZOOPOP_FONT_FILE), sprites_(renderer), texts_(renderer, fonts_) {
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
    SDL_Texture* texture = nullptr;
    if (sprite) {
        texture = sprites_.Get(*sprite, pixelSize);
        if (!texture) return;  // a broken image draws nothing rather than a plain box
    }
    vertices_.clear();
    vertices_.reserve(vertices.size());
    for (const Vertex& v : vertices) {
        if (!Finite(v.position) || !Finite(v.uv)) return;
        vertices_.push_back({{v.position.x, v.position.y},
                             {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                             {v.uv.x, v.uv.y}});
    }
    // Indices outside the vertex list would read past it; such a batch is dropped.
    int count = static_cast<int>(vertices_.size());
    for (int i : indices)
        if (i < 0 || i >= count) return;
    ++drawCalls_;
    if (DrawRectangle(texture, vertices, indices)) return;
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), count,
                       indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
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
    if (style.color.a <= 0 || !Finite(topLeft)) return;
    TextTextures::Run run = texts_.Get(utf8, style);
    if (!run.texture) return;
    SDL_SetTextureAlphaMod(run.texture, Byte(style.color.a));
    SDL_FRect to{std::round(topLeft.x), std::round(topLeft.y), static_cast<float>(run.width),
                 static_cast<float>(run.height)};
    ++drawCalls_;
    SDL_RenderCopyF(renderer_, run.texture, nullptr, &to);
}

Vector2 SdlPainter::MeasureText(std::string_view utf8, const TextStyle& style) {
    return fonts_.Measure(utf8, style);
}

void SdlPainter::SetClip(const Rect& rect) {
    SDL_Rect r{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
               static_cast<int>(std::ceil(std::max(0.0f, rect.width))),
               static_cast<int>(std::ceil(std::max(0.0f, rect.height)))};
    if (r.w == 0 || r.h == 0) {
        // SDL reads an empty rectangle as "no clip"; a 0-size viewport must hide everything.
        r = {-1, -1, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlPainter::ClearClip() {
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
}

RenderStats SdlPainter::stats() const {
    return {lastDrawCalls_, sprites_.rasterised(), sprites_.count(), texts_.count()};
}

}  // namespace engine
