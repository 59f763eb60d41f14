#include "engine/engine.h"
#include "engine/modules.h"
#include "engine/scene/component_types.h"
#include "engine/ui/canvas.h"

namespace engine {

void InstallUi(Engine& /*engine*/) {
    ComponentTypes::Add<Canvas>("Canvas").Base<Behaviour>();
}

}  // namespace engine
