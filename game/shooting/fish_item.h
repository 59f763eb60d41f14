#pragma once

#include "engine/api.h"

namespace game {

/// The fish a crate frees on a FISH level: it swells, then dips and flies to the target
/// display (the object "target" of the game screen), and is gone 0.6 s into its flight.
class fishItem : public engine::Behaviour {
public:
    /// Sent by name by the crate that made the fish.
    void BigenFly();
    engine::Coroutine flyToTarget();

    /// The name of the object the fish flies to.
    static constexpr const char* kTargetName = "target";
    /// Where in the world `target` is seen: an interface element is drawn over the screen, so
    /// its centre is taken through the screen to the main camera's world.
    static engine::Vector3 WorldPositionOf(engine::GameObject& target);
};

}  // namespace game
