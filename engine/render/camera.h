#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_reader.h"

namespace engine {

/// An orthographic camera looking down -z at the x-y plane. `orthographicSize` is half the
/// visible height in world units; the width follows the screen's aspect.
class Camera : public Behaviour {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    /// The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();

    /// Screen pixels (origin bottom-left, y up) to a world point; z is kept from `screen.z`.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// A world point to screen pixels (origin bottom-left, y up).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// World units per screen pixel.
    float unitsPerPixel() const;

    static void Fields(FieldList<Camera>& f) {
        f("orthographicSize", &Camera::orthographicSize)("backgroundColor",
                                                         &Camera::backgroundColor);
    }
};

}  // namespace engine
