#pragma once

#include "engine/physics/collider2d.h"

namespace engine {

/// A circle; the radius is in the object's units and grows with the larger of its world scales.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    static void Fields(FieldList<CircleCollider2D>& f) { f("radius", &CircleCollider2D::radius); }
};

}  // namespace engine
