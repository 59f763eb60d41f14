#include "engine/input/input_system.h"

#include "engine/input/input.h"

namespace engine {

void InputSystem::BeginFrame() {
    Input::BeginFrame();
}

}  // namespace engine
