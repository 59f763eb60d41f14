#pragma once

#include "engine/api.h"

namespace game {

/// A horizontal line across the playfield at its own height, drawn by the line renderer on its
/// object; it can be drawn in from both ends.
class RemainLine : public engine::Behaviour {
public:
    /// Finds the line renderer; on a camera of size 5 or 6 moves to that camera's height
    /// (5.8 or 6.7), then draws the whole width.
    void Start() override;
    /// Shortens the line by `step` × 0.5 at each end.
    void UpdateLine(float step);
    /// Draws the whole width again.
    void ResetLine();

    engine::Ref<engine::LineRenderer> line;
};

}  // namespace game
