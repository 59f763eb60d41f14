#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

/// Creates an empty, active object (under `parent`, or at the scene root).
inline GameObject* CreateGameObject(std::string name, Transform* parent = nullptr) {
    return Engine::current().world().Create(std::move(name), parent);
}

/// Destroys the object and its children now: every `Ref` to them reads null at once, their
/// coroutines end, `OnDisable` and `OnDestroy` run; the memory goes at the end of the frame.
inline void Destroy(GameObject& object) {
    Engine::current().world().Destroy(object);
}
inline void Destroy(GameObject* object) {
    if (object) Destroy(*object);
}
inline void Destroy(const Ref<GameObject>& object) {
    Destroy(object.get());
}
/// Removes one component.
inline void Destroy(Component& component) {
    Engine::current().world().Destroy(component);
}
/// Destroys the object once `seconds` of game time have passed.
inline void Destroy(GameObject& object, float seconds) {
    Engine::current().world().DestroyAfter(object, seconds);
}
/// Keeps the object's root when another scene is loaded.
inline void DontDestroyOnLoad(GameObject& object) {
    Engine::current().world().DontDestroyOnLoad(object);
}

/// The first active object of that name ("a/b" walks from a root object).
inline GameObject* FindByName(std::string_view name) {
    return Engine::current().world().FindByName(name);
}
inline GameObject* FindWithTag(std::string_view tag) {
    return Engine::current().world().FindWithTag(tag);
}
/// Every active object with the tag, in the scene's listing order.
inline std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    return Engine::current().world().FindGameObjectsWithTag(tag);
}
/// The first component of type T (a subclass counts) on an active object.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::current().world().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Engine::current().world().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
