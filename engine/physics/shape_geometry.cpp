/*
 * Turns transforms and colliders into plain values: a pose in the plane, a scaled outline, and the
 * world box around the two together. Scale enters through ShapeOf alone; BoundsOf ignores the
 * scale in the pose, so the outline must already include it.
 */
#include "engine/physics/shape_geometry.h"

#include <cmath>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/scene/transform.h"

namespace engine {

Pose2D PoseOf(const Transform& transform) {
    Vector3 p = transform.position();
    Vector3 s = transform.lossyScale();
    return {{p.x, p.y}, transform.eulerZ() * Deg2Rad, {s.x, s.y}};
}

ShapeOutline ShapeOf(const CircleCollider2D& circle, Vector2 scale) {
    ShapeOutline outline;
    outline.kind = ShapeOutline::Kind::Circle;
    outline.center = {circle.offset.x * scale.x, circle.offset.y * scale.y};
    // A circle cannot become an ellipse, so the larger scale counts: radius 0.5 at scale (2, -3)
    // gives 1.5. The centre keeps the sign, so a mirrored object mirrors its offset.
    outline.radius = std::fabs(circle.radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return outline;
}

ShapeOutline ShapeOf(const BoxCollider2D& box, Vector2 scale) {
    ShapeOutline outline;
    outline.kind = ShapeOutline::Kind::Box;
    outline.center = {box.offset.x * scale.x, box.offset.y * scale.y};
    outline.halfSize = {std::fabs(box.size.x * scale.x) * 0.5f,
                        std::fabs(box.size.y * scale.y) * 0.5f};
    return outline;
}

ShapeOutline ShapeOf(const Collider2D& collider, Vector2 scale) {
    if (auto* box = dynamic_cast<const BoxCollider2D*>(&collider)) return ShapeOf(*box, scale);
    if (auto* circle = dynamic_cast<const CircleCollider2D*>(&collider))
        return ShapeOf(*circle, scale);
    // Any other collider type yields the default outline, a circle of radius 0 at the body's
    // origin.
    return {};
}

Bounds BoundsOf(const ShapeOutline& shape, const Pose2D& pose) {
    float c = std::cos(pose.angle), s = std::sin(pose.angle);
    Vector2 center{pose.position.x + c * shape.center.x - s * shape.center.y,
                   pose.position.y + s * shape.center.x + c * shape.center.y};
    Vector2 half{shape.radius, shape.radius};
    if (shape.kind == ShapeOutline::Kind::Box) {
        // Projects the turned half sides onto the world axes: half sides (2, 1) at 90 degrees give
        // (1, 2). The absolute values keep the extents positive at every angle.
        half = {std::fabs(c) * shape.halfSize.x + std::fabs(s) * shape.halfSize.y,
                std::fabs(s) * shape.halfSize.x + std::fabs(c) * shape.halfSize.y};
    }
    return {{center.x, center.y, 0}, {half.x * 2, half.y * 2, 0}};
}

}  // namespace engine
