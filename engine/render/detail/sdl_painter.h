#pragma once

#ifndef ENGINE_DETAIL_ACCESS
#error "engine detail headers are private to the engine: include the module's public header"
#endif

// Engine-private: SDL types inside. The game never includes this.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/detail/fonts.h"
#include "engine/render/detail/sprite_textures.h"
#include "engine/render/detail/text_textures.h"
#include "engine/render/painter.h"
#include "engine/render/render_backend.h"

namespace engine {

/// The Painter over an SDL renderer (a window's or a software one on an image).
class SdlPainter : public Painter {
public:
    explicit SdlPainter(SDL_Renderer* renderer);

    Vector2 size() const override;
    void DrawTriangles(const Sprite* sprite, Vector2 pixelSize, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;
    void DrawText(std::string_view utf8, const TextStyle& style, Vector2 topLeft) override;
    Vector2 MeasureText(std::string_view utf8, const TextStyle& style) override;
    void SetClip(const Rect& rect) override;
    void ClearClip() override;

    /// Clears to `background` and starts counting the frame.
    void BeginFrame(Color background);
    /// Sends what was drawn to the target and frees what went unused for a while.
    void EndFrame();
    RenderStats stats() const;

private:
    // An upright rectangle is copied rather than rasterised as triangles: much faster in the
    // software renderer. False when the batch is not one.
    bool DrawRectangle(SDL_Texture* texture, std::span<const Vertex> vertices,
                       std::span<const int> indices);
    // Draws the converted batch cut to `visible`, so SDL never works on pixels off the target.
    void DrawClipped(SDL_Texture* texture, std::span<const int> indices, const Rect& visible);
    // The part of a long line of text that reaches into `visible`; moves `x` to where it starts.
    std::string VisiblePart(std::string_view utf8, const TextStyle& style, float& x,
                            const Rect& visible);
    // The target of that size, within the clip rectangle when one is set.
    Rect Visible(Vector2 target) const;

    SDL_Renderer* renderer_;
    std::optional<Rect> clip_;
    std::vector<SDL_Vertex> clipped_;
    std::vector<int> clippedIndices_;
    Fonts fonts_;
    SpriteTextures sprites_;
    TextTextures texts_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int64_t frame_ = 0;
    int drawCalls_ = 0, lastDrawCalls_ = 0;
};

}  // namespace engine
