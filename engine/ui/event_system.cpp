/*
 * Answers pointer questions by forwarding them to the current engine's UiSystem; with no engine or
 * no such system, the answer is false or null.
 */
#include "engine/ui/event_system.h"

#include "engine/engine.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {

bool EventSystem::IsPointerOverGameObject() {
    if (!Engine::exists()) return false;
    UiSystem* ui = Engine::current().GetSystem<UiSystem>();
    return ui && ui->IsPointerOverUi();
}

GameObject* EventSystem::RaycastAt(Vector2 screenPosition) {
    if (!Engine::exists()) return nullptr;
    UiSystem* ui = Engine::current().GetSystem<UiSystem>();
    if (!ui) return nullptr;
    // The point has a bottom-left origin, so it is converted before the raycast.
    Graphic* hit = ui->Raycast(UiSystem::FromInputPosition(screenPosition));
    return hit ? &hit->gameObject() : nullptr;
}

}  // namespace engine
