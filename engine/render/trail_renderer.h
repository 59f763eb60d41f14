#pragma once

#include <deque>
#include <memory>

#include "engine/assets/sprite.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

/// A ribbon left behind a moving object: a point is dropped whenever the object has moved
/// `minVertexDistance`, and each point fades out after `time` seconds. Width and colour blend
/// from the start values (at the object) to the end values (the oldest point).
class TrailRenderer : public Renderer {
public:
    float time = 5;
    float startWidth = 1;
    float endWidth = 0;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool emitting = true;
    float minVertexDistance = 0.1f;
    std::shared_ptr<Sprite> sprite;

    /// Forgets every point (call it after a jump, so no ribbon spans it).
    void Clear() { points_.clear(); }
    /// The dropped points, oldest first.
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const;

    void Animate(float dt) override;
    void Draw(Painter& painter, const RenderView& view) override;

    static void Fields(FieldList<TrailRenderer>& f) {
        f("time", &TrailRenderer::time)("startWidth", &TrailRenderer::startWidth)(
            "endWidth", &TrailRenderer::endWidth)("startColor", &TrailRenderer::startColor)(
            "endColor", &TrailRenderer::endColor)("emitting", &TrailRenderer::emitting)(
            "minVertexDistance", &TrailRenderer::minVertexDistance)("sprite",
                                                                    &TrailRenderer::sprite);
    }

private:
    struct Point {
        Vector3 position;
        double born;
    };
    std::deque<Point> points_;
    double clock_ = 0;
};

}  // namespace engine
