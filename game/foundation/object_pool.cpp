#include "game/foundation/object_pool.h"

#include <algorithm>
#include <utility>

namespace game {

ObjectPool::ObjectPool(std::string path) {
    this->path = std::move(path);
}

engine::Ref<engine::GameObject> ObjectPool::getPool(std::string_view /*Name*/) {
    for (const auto& go : pools) {
        // Objects that went with their scene are skipped, never reused.
        if (go && !go->activeSelf()) {
            go->SetActive(true);
            return go;
        }
    }
    return registerGameObjectInPool();
}

void ObjectPool::pushPool(const engine::Ref<engine::GameObject>& go) {
    if (!go) return;
    if (std::find(pools.begin(), pools.end(), go) != pools.end()) go->SetActive(false);
}

void ObjectPool::pushAllPoot() {
    // pushPool may run hooks that touch the list; walk a copy.
    auto all = pools;
    for (const auto& go : all) pushPool(go);
}

engine::Ref<engine::GameObject> ObjectPool::registerGameObjectInPool() {
    // Straight from the store: a missing template is not logged here.
    auto prefab = engine::Resources::Load<engine::Template>(path);
    if (!prefab) return nullptr;
    engine::Ref<engine::GameObject> go = engine::Instantiate(*prefab);
    if (!go) return nullptr;
    go->SetActive(true);
    pools.push_back(go);
    return go;
}

}  // namespace game
