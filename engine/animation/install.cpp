#include "engine/engine.h"
#include "engine/modules.h"

namespace engine {

void InstallAnimation(Engine& /*engine*/) {}

}  // namespace engine
