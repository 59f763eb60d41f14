/*
 * Builds a ribbon of triangles in screen space. It converts the points and drops near repeats,
 * measures the whole length, then gives each kept point a pair of edge vertices and joins
 * neighbouring pairs, so the strip goes out in one draw call.
 */
#include "engine/render/strip.h"

#include "engine/render/render_view.h"

namespace engine {

void DrawStrip(Painter& painter, const RenderView& view, const Sprite* sprite,
               std::span<const StripPoint> points) {
    // Screen-space points, without repeats (a zero-length segment has no direction).
    std::vector<StripPoint> pts;
    pts.reserve(points.size());
    for (const StripPoint& p : points) {
        StripPoint s{view.ToScreen(p.position), p.width * view.pixelsPerUnit, p.color};
        // The limit is a squared distance, so 0.01 pixel. It is measured from the last kept point,
        // so small steps add up until one is kept.
        if (!pts.empty() && (s.position - pts.back().position).sqrMagnitude() < 1e-4f) continue;
        pts.push_back(s);
    }
    if (pts.size() < 2) return;

    float total = 0, widest = 0;
    for (size_t i = 1; i < pts.size(); ++i)
        total += Vector2::Distance(pts[i].position, pts[i - 1].position);
    for (auto& p : pts) widest = std::max(widest, std::fabs(p.width));

    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(pts.size() * 2);
    indices.reserve((pts.size() - 1) * 6);
    float along = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i > 0) along += Vector2::Distance(pts[i].position, pts[i - 1].position);
        // Inner points take their direction from both neighbours, so adjoining segments share an
        // edge; the ends use their single segment.
        Vector2 before = pts[i > 0 ? i - 1 : i].position;
        Vector2 after = pts[i + 1 < pts.size() ? i + 1 : i].position;
        Vector2 dir = (after - before).normalized();
        Vector2 normal{-dir.y, dir.x};
        Vector2 half = normal * (pts[i].width * 0.5f);
        // Follows distance, not point count: after segments of 10 and 30 pixels, the middle point
        // has u = 0.25.
        float u = total > 0 ? along / total : 0;
        vertices.push_back({pts[i].position + half, pts[i].color, {u, 0}});
        vertices.push_back({pts[i].position - half, pts[i].color, {u, 1}});
        if (i > 0) {
            // Point i owns vertices 2i and 2i + 1. For i = 1 the triangles are 0, 1, 2 and 1, 3,
            // 2.
            int a = static_cast<int>(i * 2);
            indices.insert(indices.end(), {a - 2, a - 1, a, a - 1, a + 1, a});
        }
    }
    painter.DrawTriangles(sprite, {total, widest}, vertices, indices);
}

}  // namespace engine
