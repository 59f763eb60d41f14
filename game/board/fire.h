#pragma once

#include "engine/api.h"

namespace game {

class BallBase;

/// A flame on a power marker: it keeps pointing against the ball's flight, at its distance.
class fire : public engine::Behaviour {
public:
    /// Takes the ball (the marker's parent's parent) and its rigid body.
    void Start() override;
    void Update() override;

    engine::Ref<BallBase> ballBase;
    engine::Ref<engine::Rigidbody2D> rigidbody2D;
};

}  // namespace game
