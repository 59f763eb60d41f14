#include <memory>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/modules.h"

namespace engine {

void InstallInput(Engine& engine) {
    // Input is process-wide; a new engine must not see the last one's fingers or keys.
    Input::Reset();
    engine.AddSystem(std::make_unique<InputSystem>());
}

}  // namespace engine
