#include "game/board/on_destroy_event.h"

namespace game {

void OnDestroyEvent::OnDisable() {
    // Nothing is left behind while the application shuts down.
    if (engine::Application::isQuitting()) return;
    const engine::Vector3 position = transform().position();
    const float angle = transform().eulerZ();
    for (const auto& prefab : instantiatePrefabs) {
        if (!prefab) continue;
        auto object = engine::Instantiate(*prefab, position);
        if (object) object->transform().setEulerZ(angle);
    }
}

}  // namespace game
