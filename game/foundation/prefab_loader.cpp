/*
 * Turns a template path into a shared template; an empty name or a failed load is logged and
 * yields nullptr, which callers must test for.
 */
#include "game/foundation/prefab_loader.h"

#include <string>

namespace game {

std::shared_ptr<engine::Template> PrefabLoader::loader(std::string_view name) {
    if (name.empty()) {
        engine::Log::Error("需要加载的prefab 名字错误，清检查：" + std::string(name));
        return nullptr;
    }
    auto prefab = engine::Resources::Load<engine::Template>(name);
    if (!prefab) {
        engine::Log::Error("需要加载的prefab 不存在，清检查：" + std::string(name));
        return nullptr;
    }
    return prefab;
}

}  // namespace game
