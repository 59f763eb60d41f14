#pragma once

#include "engine/core/math.h"

namespace engine {

/// How world points land on the target this frame: the main camera's eye and zoom, and the
/// target's size. Screen points here have the top-left origin the Painter uses.
struct RenderView {
    Vector2 eye;
    float pixelsPerUnit = 100;
    Vector2 screenSize;

    Vector2 ToScreen(Vector2 world) const {
        return {(world.x - eye.x) * pixelsPerUnit + screenSize.x * 0.5f,
                screenSize.y * 0.5f - (world.y - eye.y) * pixelsPerUnit};
    }
};

}  // namespace engine
