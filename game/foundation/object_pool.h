#pragma once

#include <string>

#include "engine/api.h"
#include "game/foundation/pool.h"

namespace game {

/// A pool of scene objects: an object is free while inactive and in use while active.
class ObjectPool : public Pool<engine::Ref<engine::GameObject>> {
public:
    explicit ObjectPool(std::string path);

    /// The first inactive object, activated; a new one when all are in use. `Name` is unused.
    engine::Ref<engine::GameObject> getPool(std::string_view Name = {}) override;
    /// Deactivates `go` when this pool made it; leaves any other object alone.
    void pushPool(const engine::Ref<engine::GameObject>& go) override;
    void pushAllPoot() override;

    /// Makes, activates and keeps one more object; none when the template is missing.
    engine::Ref<engine::GameObject> registerGameObjectInPool();
};

}  // namespace game
