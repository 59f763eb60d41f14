/*
 * Draws a sprite as one textured quad. Its world size, scaled by the object, is laid out around
 * the pivot, turned and moved into the world, then mapped to screen points by the view. Cases that
 * would show nothing leave before that work.
 */
#include "engine/render/sprite_renderer.h"

#include <array>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/painter.h"
#include "engine/render/render_view.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

bool FromName(std::string_view name, SpriteDrawMode& out) {
    if (name == "Simple" || name == "simple") return out = SpriteDrawMode::Simple, true;
    return false;
}

// The scale keeps its sign, so a negative one gives a negative size and Draw mirrors the quad
// about the pivot.
Vector2 SpriteRenderer::size() const {
    if (!sprite) return {};
    Vector2 world = sprite->worldSize();
    Vector3 scale = transform().lossyScale();
    return {world.x * scale.x, world.y * scale.y};
}

void SpriteRenderer::Draw(Painter& painter, const RenderView& view) {
    if (!sprite || color.a <= 0) return;
    if (sprite->pixelSize.x <= 0 || sprite->pixelSize.y <= 0) {
        if (Engine::current().world().FirstReport("sprite size|" + sprite->file.string()))
            Log::Error("render: the sprite " + sprite->file.string() +
                       " has no size (not a readable image); not drawn");
        return;
    }
    // Comes after the pixel size check, so a target that draws nothing still gets bad sprites
    // reported.
    if (painter.drawsNothing()) return;
    Vector2 s = size();
    if (s.x == 0 || s.y == 0) return;
    const Transform& t = transform();
    Vector3 position = t.position();
    float angle = t.eulerZ() * Deg2Rad;
    float c = std::cos(angle), sn = std::sin(angle);
    // With pivot (0.5, 0) and size 2 × 3, the corners span x -1 to 1 and y 0 to 3.
    Vector2 pivot = sprite->pivot;
    // Corners from the pivot (y up), anticlockwise from bottom-left.
    const std::array<Vector2, 4> local = {Vector2{-pivot.x * s.x, -pivot.y * s.y},
                                          Vector2{(1 - pivot.x) * s.x, -pivot.y * s.y},
                                          Vector2{(1 - pivot.x) * s.x, (1 - pivot.y) * s.y},
                                          Vector2{-pivot.x * s.x, (1 - pivot.y) * s.y}};
    // Flipping swaps texture coordinates, not corners, so the sprite keeps its rectangle even with
    // an off-centre pivot.
    float u0 = flipX ? 1.0f : 0.0f, u1 = 1 - u0;
    float v0 = flipY ? 1.0f : 0.0f, v1 = 1 - v0;  // texture v grows downwards
    const std::array<Vector2, 4> uv = {Vector2{u0, v1}, Vector2{u1, v1}, Vector2{u1, v0},
                                       Vector2{u0, v0}};
    std::array<Vertex, 4> vertices;
    for (int i = 0; i < 4; ++i) {
        Vector2 p = local[i];
        Vector2 world{position.x + p.x * c - p.y * sn, position.y + p.x * sn + p.y * c};
        vertices[i] = {view.ToScreen(world), color, uv[i]};
    }
    static constexpr std::array<int, 6> indices = {0, 1, 2, 0, 2, 3};
    // The size on screen, without sign: -2 × 1 units at 48 pixels per unit gives 96 × 48.
    Vector2 pixelSize{std::fabs(s.x) * view.pixelsPerUnit, std::fabs(s.y) * view.pixelsPerUnit};
    painter.DrawTriangles(sprite.get(), pixelSize, vertices, indices);
}

}  // namespace engine
