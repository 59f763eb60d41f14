#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/api.h"
#include "game/foundation/iloader.h"

namespace game {

/// Loads any asset kind other than templates (audio clips, texts, sprites, sprite atlases).
template <class T>
class ResourceLoader : public ILoader<T> {
public:
    std::shared_ptr<T> loader(std::string_view path) override {
        auto asset = engine::Resources::Load<T>(path);
        if (!asset)
            engine::Log::Error("加载" + engine::Resources::KindName<T>() + "资源失败，路径为：" +
                               std::string(path));
        return asset;
    }
};

}  // namespace game
