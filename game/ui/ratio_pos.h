#pragma once

#include <string>
#include <vector>

#include "engine/api.h"

namespace game {

/// Where an object stands (world space) when the camera shows `cameraSize`.
struct RatioPosElement {
    float cameraSize = 0;
    engine::Vector3 pos;

    bool operator==(const RatioPosElement&) const = default;

    static void Fields(engine::FieldList<RatioPosElement>& f) {
        f("cameraSize", &RatioPosElement::cameraSize)("pos", &RatioPosElement::pos);
    }
};

/// The positions of one scene object, per camera size, as the design tool records them.
struct RatioPos {
    /// The object; none once it is gone or when read from a file whose scene is not loaded.
    engine::Ref<engine::GameObject> gameObject;
    std::string name;
    std::vector<RatioPosElement> ratioList;
};

}  // namespace game
