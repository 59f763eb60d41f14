#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/painter.h"

namespace engine {

struct Sprite;
struct RenderView;

/// One point of a drawn strip (lines, trails): where, how wide (world units) and what colour.
struct StripPoint {
    Vector2 position;
    float width = 0;
    Color color;
};

/// Draws a ribbon through the points, `width` across at each, the sprite stretched along it.
void DrawStrip(Painter& painter, const RenderView& view, const Sprite* sprite,
               std::span<const StripPoint> points);

}  // namespace engine
