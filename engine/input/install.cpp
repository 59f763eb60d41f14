/*
 * Gives the engine a system that drives its own input state.
 */
#include <memory>

#include "engine/engine.h"
#include "engine/input/input_system.h"
#include "engine/modules.h"

namespace engine {

void InstallInput(Engine& engine) {
    engine.AddSystem(std::make_unique<InputSystem>(engine.input()));
}

}  // namespace engine
