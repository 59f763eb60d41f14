#pragma once

#include <array>

#include "engine/api.h"

namespace game {

/// A figure that parachutes down beside the playfield and lands at a random place of the
/// landing area, where its shadow shows and its parachute goes.
class TargetCub : public engine::Behaviour {
public:
    /// Plays the arrival sounds, sets the landing area and starts the descent.
    void Awake() override;
    /// Picks the landing place, orders the sprites by it and glides there over 2.1 s.
    engine::Coroutine Fall();
    /// On the ground: idle pose, shadow shown, parachute hidden, upright, a landing sound.
    void Landing();

    engine::Ref<engine::GameObject> shadow;
    engine::Ref<engine::GameObject> parachute;
    engine::Ref<engine::Animator> anim;
    /// Two opposite corners of the landing area.
    std::array<engine::Vector3, 2> randomPos{};
    /// Where the figure lands.
    engine::Vector3 targetPos;

    static constexpr float kFallSeconds = 2.1f;
};

}  // namespace game
