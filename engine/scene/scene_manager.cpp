/*
 * Switches scenes by destroying the old scene's objects and building the new ones, either at once
 * or through a single pending request. LoadAsync checks the name and stores the request; a later
 * Update hands it to LoadNow and then marks the caller's operation done. The SceneManager
 * functions forward to the current engine's Scenes.
 */
#include "engine/scene/scene_manager.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/resources/resources.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

std::shared_ptr<SceneAsset> Find(std::string_view name) {
    std::string path = "Scenes/" + std::string(name);
    auto scene = Resources::Load<SceneAsset>(path);
    if (!scene)
        Log::Error("SceneManager: scene '" + std::string(name) + "' not found or not valid");
    return scene;
}

}  // namespace

std::shared_ptr<AsyncOperation> Scenes::LoadAsync(std::string_view name, int64_t frame) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!Find(name)) {
        operation->done_ = true;
        operation->failed_ = true;
        return operation;
    }
    if (pending_) {  // a newer request replaces one not yet done
        pending_->operation->done_ = true;
        pending_->operation->failed_ = true;
    }
    pending_ = std::make_unique<Pending>(Pending{std::string(name), frame, operation});
    return operation;
}

bool Scenes::LoadNow(std::string_view name) {
    auto scene = Find(name);
    if (!scene) return false;
    World& world = Engine::current().world();
    // The new scene is already loaded here, so a missing one leaves the old scene untouched.
    world.DestroySceneObjects();
    // Name and settings change before BuildScene, so the hooks it runs read the new values.
    activeName_ = scene->name;
    settings_ = scene->settings.is_object() ? scene->settings : nlohmann::json::object();
    BuildScene(*scene);
    return true;
}

void Scenes::Update(int64_t frame) {
    // A request made in frame 10 waits until Update gets 11 or more.
    if (!pending_ || pending_->askedAt >= frame) return;
    // Moved out first, so a load requested by a hook during LoadNow stays pending for a later
    // Update.
    auto pending = std::move(pending_);
    bool ok = LoadNow(pending->name);
    pending->operation->failed_ = !ok;
    pending->operation->done_ = true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    Engine& e = Engine::current();
    return e.scenes().LoadAsync(name, e.time().frameCount);
}

bool SceneManager::LoadScene(std::string_view name) {
    return Engine::current().scenes().LoadNow(name);
}

const std::string& SceneManager::activeSceneName() {
    return Engine::current().scenes().activeName();
}

const nlohmann::json& SceneManager::activeSceneSettings() {
    return Engine::current().scenes().settings();
}

}  // namespace engine
