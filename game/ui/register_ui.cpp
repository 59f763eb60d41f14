#include "game/ui/register_ui.h"

#include "engine/api.h"

namespace game {

void RegisterUiComponents() {}

}  // namespace game
