/*
 * Forwards each frame start to the input state it refers to.
 */
#include "engine/input/input_system.h"

#include "engine/input/input_state.h"

namespace engine {

void InputSystem::BeginFrame() {
    state_.BeginFrame();
}

}  // namespace engine
