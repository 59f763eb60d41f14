#pragma once

#include "engine/engine.h"

namespace engine {

class InputState;

/// Applies the input injected since the last frame as each frame begins.
class InputSystem : public EngineSystem {
public:
    explicit InputSystem(InputState& state) : state_(state) {}
    void BeginFrame() override;

private:
    InputState& state_;
};

}  // namespace engine
