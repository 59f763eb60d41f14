#include "engine/engine.h"
#include "engine/modules.h"

namespace engine {

void InstallInput(Engine& /*engine*/) {}

}  // namespace engine
