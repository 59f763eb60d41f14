/*
 * Looks a child up by path once and answers later calls from the map; a path that failed is
 * searched again next time.
 */
#include "game/ui/uitl.h"

namespace game {

std::shared_ptr<UIUitilData> Uitl::Get(const std::string& path) {
    if (auto it = uidataMap.find(path); it != uidataMap.end()) return it->second;
    engine::Transform* child = transform().Find(path);
    if (!child) {
        engine::Log::Info("该物体上没有找到对应的子物体：" + path);
        return nullptr;
    }
    auto data = std::make_shared<UIUitilData>(*child);
    uidataMap.emplace(path, data);
    return data;
}

}  // namespace game
