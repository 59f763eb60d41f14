#include "game/shooting/register_shooting.h"

#include "engine/api.h"

namespace game {

void RegisterShootingComponents() {}

}  // namespace game
