#pragma once

#include "engine/api.h"

namespace game {

/// A light of the game scene that shines at the catapult while its particle effect plays, and
/// goes away when the effect has stopped.
class LightContainerLamp : public engine::Behaviour {
public:
    /// Finds the particle effect among the children and the catapult by name.
    void Awake() override;
    /// Turns to face the catapult, then hides once the effect has stopped.
    void Update() override;
    /// Deactivates the lamp's object.
    void Hide();

    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::Transform> catapult;

    /// The object the lamp faces.
    static constexpr const char* kCatapultName = "catapultshoot";
};

}  // namespace game
