/*
 * Places its object by the camera's size: Start applies the stored position, and while enabled a
 * subscription hands later sizes to Follow.
 */
#include "game/ui/resolution_adjuster.h"

#include "game/ui/camera_size_ctr.h"

namespace game {

std::optional<engine::Vector3> ResolutionAdjuster::PositionFor(float cameraSize) const {
    for (const RatioPosElement& element : ratioList)
        if (element.cameraSize == cameraSize) return element.pos;
    return std::nullopt;
}

void ResolutionAdjuster::Start() {
    // Recorded before any move and even without a camera, since Follow falls back to it and takes
    // its absence to mean not started.
    scenePosition_ = transform().position();
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    if (auto pos = PositionFor(camera->orthographicSize)) transform().setPosition(*pos);
}

void ResolutionAdjuster::OnEnable() {
    resized_ = CameraSizeCtr::sizeChosen.Subscribe([this](float size) { Follow(size); });
}

void ResolutionAdjuster::OnDisable() {
    // Ends the callbacks, which hold a bare `this`.
    resized_.Reset();
}

void ResolutionAdjuster::Follow(float cameraSize) {
    // Before its start the object has not been placed yet; the start places it.
    if (!scenePosition_) return;
    transform().setPosition(PositionFor(cameraSize).value_or(*scenePosition_));
}

}  // namespace game
