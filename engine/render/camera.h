#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_reader.h"

namespace engine {

/// An orthographic camera: `orthographicSize` is half the visible height in world units.
class Camera : public Behaviour {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    /// The first active camera tagged "MainCamera", or null.
    static Camera* main();

    static void Fields(FieldList<Camera>& f) {
        f("orthographicSize", &Camera::orthographicSize)("backgroundColor",
                                                         &Camera::backgroundColor);
    }
};

}  // namespace engine
