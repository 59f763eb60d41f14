#pragma once

#include <string_view>

#include "engine/api.h"
#include "game/foundation/run_event.h"

namespace game {

/// The camera size a scene shows on a screen of `width` x `height` pixels: tall phones see
/// more of the map and the board, shorter screens keep the size the scene gives (`sceneSize`).
/// The height over the width is rounded to two decimals in 32-bit floats, so a ratio of 1.76
/// keeps the scene's size and one of 2.16 takes the tallest size.
float CameraSizeFor(std::string_view scene, int width, int height, float sceneSize);

/// On the camera of the map and game scenes: picks the camera size from the screen's shape when
/// created, and again from the scene's own size whenever the window changes shape.
class CameraSizeCtr : public engine::Behaviour {
public:
    /// Raised with the new size each time the camera size is chosen again after a resize.
    static RunEvent<float> sizeChosen;

    void Awake() override;
    void Update() override;

    /// The size the scene gave the camera, before any choice.
    float sceneSize() const { return sceneSize_; }

private:
    void Choose();

    float sceneSize_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace game
