#include "engine/engine.h"
#include "engine/modules.h"

namespace engine {

void InstallAudio(Engine& /*engine*/) {}

}  // namespace engine
