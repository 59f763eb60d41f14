#pragma once

#include <cstdint>

#include "engine/scene/layers.h"

namespace game {

/// The physics layers a ball moves through and the masks the board queries with. The numbers
/// are fixed by the layer table in "ProjectSettings/layers"; the cells' and the walls' layers
/// are only known by name, and a name the table lacks gives an empty mask.
struct BoardLayers {
    /// Balls on the board.
    static constexpr int Ball = 9;
    /// Balls in the launchers and in flight ("NewBall").
    static constexpr int NewBall = 17;
    /// Balls dropping off the board.
    static constexpr int Falling = 13;
    /// An ordinary ball while a match clears it.
    static constexpr int Cleared = 0;
    static constexpr uint32_t BallMask = engine::Layers::Mask(Ball);
    /// The cells' boxes; -1 when the table has no "Mesh" layer.
    static int Mesh() { return engine::Layers::NameToLayer("Mesh"); }
    static uint32_t MeshMask() { return engine::Layers::Mask(Mesh()); }
    /// The walls round the playfield.
    static uint32_t BorderMask() {
        return engine::Layers::Mask(engine::Layers::NameToLayer("Border"));
    }
    /// The mask of an object's layer; empty for a layer outside the table.
    static uint32_t MaskOf(int layer) { return engine::Layers::Mask(layer); }
};

}  // namespace game
