#pragma once

#include "engine/api.h"

namespace game {

/// The fish a crate frees on a FISH level: it swells, then dips and flies to the target
/// display (the scene object "target"), and is gone 0.6 s into its flight.
class fishItem : public engine::Behaviour {
public:
    /// Sent by name by the crate that made the fish.
    void BigenFly();
    engine::Coroutine flyToTarget();

    /// The name of the object the fish flies to.
    static constexpr const char* kTargetName = "target";
};

}  // namespace game
