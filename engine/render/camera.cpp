#include "engine/render/camera.h"

#include "engine/scene/objects.h"

namespace engine {

Camera* Camera::main() {
    for (GameObject* o : FindGameObjectsWithTag("MainCamera"))
        if (auto* camera = o->GetComponent<Camera>(); camera && camera->enabled()) return camera;
    return nullptr;
}

}  // namespace engine
