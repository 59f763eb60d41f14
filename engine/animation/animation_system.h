#pragma once

#include <vector>

#include "engine/engine.h"

namespace engine {

class Animator;

/// Advances every enabled animator on an active object once a frame, in listing order.
class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}

    void Animate(float dt) override;

private:
    Engine& engine_;
    std::vector<Animator*> animators_;  // this frame's, kept for its memory
};

}  // namespace engine
