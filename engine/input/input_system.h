#pragma once

#include "engine/engine.h"

namespace engine {

/// Applies the input injected since the last frame as each frame begins.
class InputSystem : public EngineSystem {
public:
    void BeginFrame() override;
};

}  // namespace engine
