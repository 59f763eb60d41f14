#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/api.h"
#include "game/foundation/noraml_instance_example.h"
#include "game/foundation/run_registration.h"

namespace game {

/// Pools of scene objects keyed by template path, shared by the whole run.
class PoolManager : public NoramlInstanceExample<PoolManager> {
public:
    /// The objects made from one template, in the order made.
    using ObjectList = std::vector<engine::Ref<engine::GameObject>>;
    /// Template path to its objects, in the order the paths were first asked for.
    static inline std::vector<std::pair<std::string, ObjectList>> objPool;

    /// A free object made from `path` (activated), a new one when none is free; none when the
    /// template cannot be loaded.
    engine::Ref<engine::GameObject> getGameObject(std::string_view path);
    /// As `getGameObject`, then parented to `parent` and placed at world position `pos`.
    engine::Ref<engine::GameObject> getGameObjectInPool(std::string_view path, engine::Vector3 pos,
                                                        engine::Transform* parent);
    engine::Ref<engine::GameObject> getGameObjectInPool(std::string_view path, engine::Vector3 pos);
    engine::Ref<engine::GameObject> getGameObjectInPool(std::string_view path,
                                                        engine::Transform* parent);

    /// Deactivates the object; one no list holds is first told to `Clear`. It stays in the scene.
    void PushGameObject(const engine::Ref<engine::GameObject>& obj);
    /// `PushGameObject` after `delayTime` seconds; start it on a behaviour of your own.
    engine::Coroutine PushGameObjectDelay(engine::Ref<engine::GameObject> obj, float delayTime);

    /// Starts the list for a path not seen yet with its first object.
    engine::Ref<engine::GameObject> registerNewPool(std::string_view path);
    /// Appends one more object to the list of a known path.
    engine::Ref<engine::GameObject> loadNewObject(std::string_view path);

    /// Forgets every list; the objects stay in the scene as they are.
    void clearPool();

private:
    static ObjectList* Find(std::string_view path);
    static void AddList(std::string_view path, const engine::Ref<engine::GameObject>& first);
    static engine::Ref<engine::GameObject> Make(std::string_view path);

    // The lists name objects of one run's engine.
    static inline RunRegistration objPoolReset{[] { objPool.clear(); }};
};

}  // namespace game
