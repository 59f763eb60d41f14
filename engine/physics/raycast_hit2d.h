#pragma once

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Transform;

/// Where a line or ray met a collider. Use it at once: it holds no `Ref`.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    /// The first point of the shape on the line (the start when the line starts inside).
    Vector2 point;
    /// The shape's outward normal there (against the line when it starts inside).
    Vector2 normal;
    /// From the start of the line, in world units.
    float distance = 0;
    /// Along the line, 0 at its start and 1 at its end.
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const;
};

}  // namespace engine
