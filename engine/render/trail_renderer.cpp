/*
 * Ages trail points against a clock that Animate advances, and turns each point's age into a width
 * and colour when drawing.
 */
#include "engine/render/trail_renderer.h"

#include <vector>

#include "engine/render/strip.h"
#include "engine/scene/transform.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points_[static_cast<size_t>(index)].position;
}

void TrailRenderer::Animate(float dt) {
    clock_ += dt;
    while (!points_.empty() && clock_ - points_.front().born > time) points_.pop_front();
    // Returning only after the expiry above lets an existing ribbon fade out when emission stops.
    if (!emitting) return;
    Vector3 head = transform().position();
    // The tiny floor keeps a resting object from adding points when minVertexDistance is zero.
    if (points_.empty() ||
        Vector3::Distance(points_.back().position, head) >= std::max(minVertexDistance, 1e-5f))
        points_.push_back({head, clock_});
}

void TrailRenderer::Draw(Painter& painter, const RenderView& view) {
    if (points_.empty() || time <= 0 || painter.drawsNothing()) return;
    std::vector<StripPoint> strip;
    strip.reserve(points_.size() + 1);
    auto add = [&](Vector3 p, double born) {
        // With time 5, a point 2 seconds old gives t = 0.4, so widths 1 to 0 blend to 0.6.
        float t = Mathf::Clamp01(static_cast<float>((clock_ - born) / time));
        strip.push_back({Vector2(p), Mathf::Lerp(startWidth, endWidth, t),
                         Color::Lerp(startColor, endColor, t)});
    };
    for (const Point& p : points_) add(p.position, p.born);
    // The ribbon reaches the object itself, not only the last dropped point.
    if (emitting) add(transform().position(), clock_);
    DrawStrip(painter, view, sprite.get(), strip);
}

}  // namespace engine
