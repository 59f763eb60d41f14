#pragma once

#include "engine/core/math.h"
#include "engine/physics/bounds.h"

namespace engine {

class Collider2D;
class CircleCollider2D;
class BoxCollider2D;
class Transform;

/// Where an object stands in the plane: world position, rotation (radians) and scale.
struct Pose2D {
    Vector2 position;
    float angle = 0;
    Vector2 scale{1, 1};
    bool operator==(const Pose2D&) const = default;
};
Pose2D PoseOf(const Transform& transform);

/// A collider's shape in its body's frame, with the world scale applied.
struct ShapeOutline {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    Vector2 center;
    float radius = 0;  // circles
    Vector2 halfSize;  // boxes
    bool operator==(const ShapeOutline&) const = default;
};
ShapeOutline ShapeOf(const Collider2D& collider, Vector2 scale);
ShapeOutline ShapeOf(const CircleCollider2D& circle, Vector2 scale);
ShapeOutline ShapeOf(const BoxCollider2D& box, Vector2 scale);

/// The world box round a shape standing at `pose`.
Bounds BoundsOf(const ShapeOutline& shape, const Pose2D& pose);

}  // namespace engine
