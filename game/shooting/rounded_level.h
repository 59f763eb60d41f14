#pragma once

#include "engine/api.h"
#include "game/foundation/rezo_instance_example.h"

namespace game {

/// The turning cluster of a ROUND level, on the board's root: a ball that lands on it turns it
/// a little about the root, clockwise when it lands left of the pivot, and the cluster eases
/// into the new orientation over the following frames.
class RoundedLevel : public RezoInstanceExample<RoundedLevel> {
public:
    void OnEnable() override;
    void OnDisable() override;
    /// Approaches `newRot` by the frame's duration, the shortest way round.
    void Update() override;

    /// Turns the cluster for a ball that landed at `ballPos`: a quarter of the angle between
    /// the way back to the catapult and the pivot-to-ball line. `dir` is not used.
    void Rotate(engine::Vector3 dir, engine::Vector3 ballPos);

    /// The last turn in degrees; positive is clockwise on screen.
    float angle = 0;
    /// The z angle in degrees being approached; the root starts unturned.
    float newRot = 0;

private:
    engine::Subscription landed;
};

}  // namespace game
