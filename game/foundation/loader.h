#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/api.h"
#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "game/foundation/prefab_loader.h"
#include "game/foundation/resource_loader.h"

namespace game {

/// The one door to the content: templates, instances of them, clips, texts, sprites and JSON.
/// Every failure is logged and yields none.
class Loader {
public:
    Loader() = delete;

    /// The template itself, not an instance.
    static std::shared_ptr<engine::Template> LoadPrefab(std::string_view prefabName);
    /// An instance of the template at `path`, where the template places it.
    static engine::Ref<engine::GameObject> InstantilGameObject(std::string_view path);
    /// An instance under `parent` (none: the scene root) at local position `pos`.
    static engine::Ref<engine::GameObject> InstantilGameObject(std::string_view path,
                                                               engine::Transform* parent,
                                                               engine::Vector3 pos);
    /// An instance of a template the caller already holds.
    static engine::Ref<engine::GameObject> InstantilGameObject(
        const std::shared_ptr<engine::Template>& prefab);

    static std::shared_ptr<engine::AudioClip> GetAudioClip(std::string_view path);
    static std::shared_ptr<engine::TextAsset> GetTextAsset(std::string_view path);
    static std::shared_ptr<engine::Sprite> GetSprite(std::string_view path);
    /// The sprite named `spriteName` in the atlas at `atlasPath`.
    static std::shared_ptr<engine::Sprite> GetSprite(std::string_view atlasPath,
                                                     std::string_view spriteName);

    /// The whole text at `path` read as JSON into a T (through T's `from_json`).
    template <class T>
    static std::optional<T> GetJson(std::string_view path) {
        auto text = GetTextAsset(path);
        if (!text) return std::nullopt;
        try {
            return nlohmann::json::parse(text->text).get<T>();
        } catch (const nlohmann::json::exception& e) {
            engine::Log::Error("GetJson: " + std::string(path) +
                               " does not read as JSON: " + e.what());
            return std::nullopt;
        }
    }

    template <class T>
    static std::shared_ptr<T> loaderResource(std::string_view path) {
        return ResourceLoader<T>().loader(path);
    }

private:
    // Made together on first use in a run, in this order.
    struct Loaders {
        PrefabLoader prefabLoader;
        ResourceLoader<engine::AudioClip> clipLoader;
        ResourceLoader<engine::TextAsset> textAssetLoader;
        ResourceLoader<engine::Sprite> spriteLoader;
        // The atlas lookup makes a loader of its own.
        ResourceLoader<engine::SpriteAtlas> spriteAltasLoader;
    };
    static Loaders& loaders();
};

}  // namespace game
