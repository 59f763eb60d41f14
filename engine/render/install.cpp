#include "engine/engine.h"
#include "engine/modules.h"
#include "engine/render/camera.h"
#include "engine/scene/component_types.h"

namespace engine {

void InstallRender(Engine& /*engine*/) {
    ComponentTypes::Add<Camera>("Camera").Base<Behaviour>();
}

}  // namespace engine
