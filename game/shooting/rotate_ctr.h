#pragma once

#include "engine/api.h"

namespace game {

/// A spinning decoration: turns its object about z at a steady pace.
class RotateCtr : public engine::Behaviour {
public:
    void Update() override;

    /// Degrees per second; positive turns counter-clockwise.
    float speed = 500;
};

}  // namespace game
