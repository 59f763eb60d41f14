#pragma once

#include "engine/api.h"

namespace game {

/// One dot of the aim line: slides towards the next dot and starts over, so the line flows.
class Point : public engine::Behaviour {
public:
    void Update() override;

    /// Its own place on the line.
    engine::Vector2 star_pos;
    /// The place of the next dot; its own place for the last dot.
    engine::Vector2 next_pos;
    /// Units per second.
    float speed = 5;
};

}  // namespace game
