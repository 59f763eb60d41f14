#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Graphic;
class RectTransform;
class Transform;
class World;

/// The components a walk over the canvases needs from each object, in visiting order, kept
/// while the world's objects and components stay the same (`World::findVersion`). The walk
/// follows the live hierarchy; from an object found out of its place on, it looks them up again.
class UiWalkCache {
public:
    struct Entry {
        RectTransform* rect = nullptr;
        std::span<Graphic* const> graphics;
    };

    /// Starts a walk.
    void Begin(const World& world);
    /// The components of the next object visited. The graphics stay valid until the next call.
    Entry Enter(Transform& transform);

private:
    struct Slot {
        const Transform* transform;
        RectTransform* rect;
        uint32_t firstGraphic, graphicCount;
    };
    const World* world_ = nullptr;
    uint64_t version_ = 0;
    std::vector<Slot> slots_;
    std::vector<Graphic*> graphics_;
    size_t cursor_ = 0;
};

}  // namespace engine
