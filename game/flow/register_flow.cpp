#include "game/flow/register_flow.h"

#include "engine/api.h"

namespace game {

void RegisterFlowComponents() {}

}  // namespace game
