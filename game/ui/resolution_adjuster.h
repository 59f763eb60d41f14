#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/api.h"
#include "game/ui/ratio_pos.h"
#include "game/ui/ratio_pos_scriptable.h"

namespace game {

/// Moves its object to the position stored for the main camera's size when the scene starts
/// it; a size with no entry (the match is exact, in 32-bit floats) leaves the object alone.
/// When the camera size is chosen again (the window changed shape) it moves again, and back
/// to where the scene put it when the new size has no entry.
class ResolutionAdjuster : public engine::Behaviour {
public:
    std::vector<RatioPosElement> ratioList;
    /// Kept for the design tool that records `ratioList`; not read while the game runs.
    std::shared_ptr<RatioPosScriptable> storage;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The stored position for a camera size: the first entry of exactly that size.
    std::optional<engine::Vector3> PositionFor(float cameraSize) const;

private:
    void Follow(float cameraSize);

    std::optional<engine::Vector3> scenePosition_;
    engine::Subscription resized_;
};

}  // namespace game
