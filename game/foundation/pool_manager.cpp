/*
 * Reuses scene objects through lists keyed by template path, where an inactive object is free and
 * an active one is in use. getGameObject reactivates the first free object of a path or makes
 * another, the getGameObjectInPool overloads then place it, and PushGameObject frees it by
 * deactivating it. Objects stay in their list while in use, so returning one moves nothing.
 */
#include "game/foundation/pool_manager.h"

#include <algorithm>

#include "game/foundation/loader.h"

namespace game {

// Compares the paths one by one and gives null for a path without a list. The result points into
// objPool, so use it before the pool changes.
PoolManager::ObjectList* PoolManager::Find(std::string_view path) {
    for (auto& [key, list] : objPool)
        if (key == path) return &list;
    return nullptr;
}

engine::Ref<engine::GameObject> PoolManager::Make(std::string_view path) {
    auto prefab = Loader::LoadPrefab(path);
    if (!prefab) {
        engine::Log::Error("需要加载的预制体路径错误：" + std::string(path));
        return nullptr;
    }
    engine::Ref<engine::GameObject> go = engine::Instantiate(*prefab);
    // A new object must start in use whatever its template says; left inactive, it would count as
    // free and be handed out twice.
    if (go) go->SetActive(true);
    return go;
}

// Does not look for an existing list, so callers make sure there is none: Find stops at the first
// match and would never reach a second list for the same path.
void PoolManager::AddList(std::string_view path, const engine::Ref<engine::GameObject>& first) {
    objPoolReset.Arm();
    objPool.emplace_back(std::string(path), ObjectList{first});
}

engine::Ref<engine::GameObject> PoolManager::getGameObject(std::string_view path) {
    ObjectList* list = Find(path);
    if (!list) return registerNewPool(path);
    for (const auto& go : *list) {
        // Objects that went with their scene are skipped, never reused.
        if (go && !go->activeSelf()) {
            // Only the active state changes here; a reused object keeps the parent and position of
            // its last use unless the caller sets them.
            go->SetActive(true);
            return go;
        }
    }
    return loadNewObject(path);
}

engine::Ref<engine::GameObject> PoolManager::getGameObjectInPool(std::string_view path,
                                                                 engine::Vector3 pos,
                                                                 engine::Transform* parent) {
    engine::Ref<engine::GameObject> go = getGameObject(path);
    if (!go) return nullptr;
    // Parent first, so that `pos` stays a world position.
    go->transform().SetParent(parent);
    go->transform().setPosition(pos);
    return go;
}

engine::Ref<engine::GameObject> PoolManager::getGameObjectInPool(std::string_view path,
                                                                 engine::Vector3 pos) {
    engine::Ref<engine::GameObject> go = getGameObject(path);
    // The parent is left alone, so a reused object may still hang under an earlier one; `pos` is a
    // world position all the same.
    if (go) go->transform().setPosition(pos);
    return go;
}

engine::Ref<engine::GameObject> PoolManager::getGameObjectInPool(std::string_view path,
                                                                 engine::Transform* parent) {
    engine::Ref<engine::GameObject> go = getGameObject(path);
    if (go) go->transform().SetParent(parent);
    return go;
}

void PoolManager::PushGameObject(const engine::Ref<engine::GameObject>& obj) {
    if (!obj) return;
    // The caller gives no path, so the lists are searched for the object itself.
    for (auto& [key, list] : objPool) {
        if (std::find(list.begin(), list.end(), obj) != list.end()) {
            obj->SetActive(false);
            return;
        }
    }
    engine::Log::Info("该物体不存在对象池中，" + obj->name());
    // Only an object that no list holds receives "Clear"; pooled ones are just deactivated.
    engine::SendMessage(*obj, "Clear");
    // A Clear may have destroyed the object.
    if (obj) obj->SetActive(false);
}

// `obj` is taken by value so that the coroutine holds its own reference across the wait. If the
// object is destroyed meanwhile, the null test in PushGameObject ends the matter.
engine::Coroutine PoolManager::PushGameObjectDelay(engine::Ref<engine::GameObject> obj,
                                                   float delayTime) {
    co_await engine::Wait::Seconds(delayTime);
    PushGameObject(obj);
}

engine::Ref<engine::GameObject> PoolManager::registerNewPool(std::string_view path) {
    engine::Ref<engine::GameObject> go = Make(path);
    if (!go) return nullptr;
    AddList(path, go);
    return go;
}

engine::Ref<engine::GameObject> PoolManager::loadNewObject(std::string_view path) {
    engine::Ref<engine::GameObject> go = Make(path);
    if (!go) return nullptr;
    // A path without a list gets one here, so the new object is pooled either way.
    if (ObjectList* list = Find(path))
        list->push_back(go);
    else
        AddList(path, go);
    return go;
}

// Forgets the objects without destroying them. One still in use is unknown to the pool afterwards,
// so returning it takes the "Clear" route in PushGameObject.
void PoolManager::clearPool() {
    objPool.clear();
}

}  // namespace game
