#pragma once

#include "engine/physics/collider2d.h"

namespace engine {

/// A box turned with its object; the size is in the object's units, scaled by its world scale.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

    static void Fields(FieldList<BoxCollider2D>& f) { f("size", &BoxCollider2D::size); }
};

}  // namespace engine
