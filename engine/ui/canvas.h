#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_reader.h"

namespace engine {

/// The root of a user interface: a screen overlay scaled from `referenceResolution`.
class Canvas : public Behaviour {
public:
    Vector2 referenceResolution{1080, 1920};

    static void Fields(FieldList<Canvas>& f) {
        f("referenceResolution", &Canvas::referenceResolution);
    }
};

}  // namespace engine
