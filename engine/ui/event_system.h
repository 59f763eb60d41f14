#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class GameObject;

/// Where the pointer meets the user interface. Scenes may carry one as a component; the
/// questions work without it.
class EventSystem : public Behaviour {
public:
    /// True when the pointer (the first touch, else the mouse) is over a raycast target of an
    /// active screen overlay canvas. Read as input was handled this frame, before any click ran,
    /// so a release that closed a panel still counts as over it.
    static bool IsPointerOverGameObject();
    /// The object of the topmost raycast target at a screen point (bottom-left origin, as
    /// `Input` reports), or null.
    static GameObject* RaycastAt(Vector2 screenPosition);
};

}  // namespace engine
