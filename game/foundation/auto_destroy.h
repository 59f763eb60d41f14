#pragma once

#include "engine/api.h"

namespace game {

/// Destroys its object `sec` seconds after every enabling; disabling does not cancel it.
class AutoDestroy : public engine::Behaviour {
public:
    /// Seconds of game time.
    float sec = 1;

    void OnEnable() override;
};

}  // namespace game
