#pragma once

#include <memory>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

/// A ribbon through a list of points (the aiming line), its width and colour blended from the
/// first point to the last; a sprite, when given, is stretched along it.
class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    /// Points are world positions; otherwise they are local to this object.
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    std::shared_ptr<Sprite> sprite;

    int positionCount() const { return static_cast<int>(positions.size()); }
    /// Grows or shrinks the list; new points sit at the origin.
    void setPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }

    void Draw(Painter& painter, const RenderView& view) override;

    static void Fields(FieldList<LineRenderer>& f) {
        f("positions", &LineRenderer::positions)("useWorldSpace", &LineRenderer::useWorldSpace)(
            "startWidth", &LineRenderer::startWidth)("endWidth", &LineRenderer::endWidth)(
            "startColor", &LineRenderer::startColor)("endColor", &LineRenderer::endColor)(
            "sprite", &LineRenderer::sprite);
    }
};

}  // namespace engine
