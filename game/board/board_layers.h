#pragma once

#include <cstdint>

#include "engine/scene/layers.h"

namespace game {

/// The physics layers a ball moves through. The numbers are fixed by the layer table in
/// "ProjectSettings/layers"; the cells' layer is only known by name.
struct BoardLayers {
    /// Balls on the board.
    static constexpr int Ball = 9;
    /// Balls in the launchers and in flight ("NewBall").
    static constexpr int NewBall = 17;
    /// Balls dropping off the board.
    static constexpr int Falling = 13;
    /// An ordinary ball while a match clears it.
    static constexpr int Cleared = 0;
    static constexpr uint32_t BallMask = 1u << Ball;
    /// The cells' boxes.
    static int Mesh() { return engine::Layers::NameToLayer("Mesh"); }
};

}  // namespace game
