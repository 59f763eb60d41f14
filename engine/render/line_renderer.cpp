#include "engine/render/line_renderer.h"

#include "engine/render/strip.h"
#include "engine/scene/transform.h"

namespace engine {

void LineRenderer::setPositionCount(int count) {
    positions.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    // An index outside the list is ignored here and reads as a zero vector in GetPosition; neither
    // grows the list.
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::Draw(Painter& painter, const RenderView& view) {
    if (positions.size() < 2 || painter.drawsNothing()) return;
    std::vector<float> along(positions.size(), 0);
    for (size_t i = 1; i < positions.size(); ++i)
        along[i] = along[i - 1] + Vector3::Distance(positions[i], positions[i - 1]);
    float total = along.back();
    std::vector<StripPoint> points;
    points.reserve(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        float t = total > 0 ? along[i] / total : 0;
        Vector3 p = useWorldSpace ? positions[i] : transform().TransformPoint(positions[i]);
        points.push_back({Vector2(p), Mathf::Lerp(startWidth, endWidth, t),
                          Color::Lerp(startColor, endColor, t)});
    }
    DrawStrip(painter, view, sprite.get(), points);
}

}  // namespace engine
