#include "engine/engine.h"
#include "engine/modules.h"

namespace engine {

void InstallPhysics(Engine& /*engine*/) {}

}  // namespace engine
