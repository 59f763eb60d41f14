/*
 * Fetches content by resource path through one shared set of loaders, one per asset type. The
 * instancing overloads first obtain a template, then hand it to the engine, and return null when
 * there is no template. The atlas lookup works in two steps, the atlas by path and then the sprite
 * by name.
 */
#include "game/foundation/loader.h"

#include <memory>

#include "game/foundation/run_registration.h"

namespace game {

Loader::Loaders& Loader::loaders() {
    // Made on first use in each run; the run's reset drops them.
    static std::unique_ptr<Loaders> all;
    static RunRegistration reset{[] { all.reset(); }};
    if (!all) {
        all = std::make_unique<Loaders>();
        // Arming goes with creation: once a reset has dropped the set, the next call makes a new
        // one and arms again for that run.
        reset.Arm();
    }
    return *all;
}

std::shared_ptr<engine::Template> Loader::LoadPrefab(std::string_view prefabName) {
    return loaders().prefabLoader.loader(prefabName);
}

engine::Ref<engine::GameObject> Loader::InstantilGameObject(std::string_view path) {
    auto prefab = loaders().prefabLoader.loader(path);
    if (!prefab) return nullptr;
    return engine::Instantiate(*prefab);
}

engine::Ref<engine::GameObject> Loader::InstantilGameObject(std::string_view path,
                                                            engine::Transform* parent,
                                                            engine::Vector3 pos) {
    auto prefab = loaders().prefabLoader.loader(path);
    if (!prefab) return nullptr;
    engine::Ref<engine::GameObject> instance = engine::Instantiate(*prefab, parent);
    // The position is relative to `parent` and replaces the template's own, so (0, 0, 0) puts the
    // instance at the parent's origin.
    if (instance) instance->transform().setLocalPosition(pos);
    return instance;
}

engine::Ref<engine::GameObject> Loader::InstantilGameObject(
    const std::shared_ptr<engine::Template>& prefab) {
    // No loader takes part in this overload, so the null case is logged here.
    if (!prefab) {
        engine::Log::Error("InstantilGameObject: no template given");
        return nullptr;
    }
    return engine::Instantiate(*prefab);
}

std::shared_ptr<engine::AudioClip> Loader::GetAudioClip(std::string_view path) {
    return loaders().clipLoader.loader(path);
}

std::shared_ptr<engine::TextAsset> Loader::GetTextAsset(std::string_view path) {
    return loaders().textAssetLoader.loader(path);
}

std::shared_ptr<engine::Sprite> Loader::GetSprite(std::string_view path) {
    return loaders().spriteLoader.loader(path);
}

std::shared_ptr<engine::Sprite> Loader::GetSprite(std::string_view atlasPath,
                                                  std::string_view spriteName) {
    auto atlas = ResourceLoader<engine::SpriteAtlas>().loader(atlasPath);
    if (!atlas) {
        engine::Log::Error("加载图集失败：" + std::string(atlasPath));
        return nullptr;
    }
    auto sprite = atlas->GetSprite(spriteName);
    // The atlas was found but has no sprite of this name; the null is logged and returned, so
    // callers test one result for both failures.
    if (!sprite) engine::Log::Error("加载精灵失败，清检查：" + std::string(spriteName));
    return sprite;
}

}  // namespace game
