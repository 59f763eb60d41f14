#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/affine.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class Transform;
class World;

/// An overlay canvas as a hit test sees it: its place in the order and its map to the screen.
struct CanvasPlacement {
    Canvas* canvas = nullptr;
    Affine2 toScreen;
    bool operator==(const CanvasPlacement&) const = default;
};

/// The last hit tests' answers, and everything about the interface they depended on.
///
/// Layout fields and raycast flags are set freely, with no signal, so the cache keeps a copy of
/// every value a hit test read: the world's `findVersion` (objects made, destroyed,
/// (de)activated, components added or (dis)abled), the overlay canvases and their screen maps
/// (screen size, scaling, sorting), the scroll viewports, and for each object shown its
/// transform's `version`, children (parents and sibling order), layout fields and raycast
/// targets. Checking that copy reads memory only: no lookups, no layout, no maps. Where and how
/// big an object is matters only when a raycast target lies at or below it, so an animated
/// decoration that takes no pointer (a turning arc, a pulsing glow) does not cost a hit test.
class HitCache {
public:
    /// True when nothing a hit test reads has changed since the state was recorded.
    bool Matches(const World& world, std::span<const CanvasPlacement> canvases,
                 std::span<const GameObject* const> viewports) const;
    /// The answer kept for that point, if any (check `Matches` first).
    std::optional<Graphic*> Find(Vector2 point) const;
    /// Keeps an answer for a point of the recorded state.
    void Remember(Vector2 point, Graphic* hit);

    /// Starts recording the state a hit test is about to read; earlier answers are dropped.
    void Begin(const World& world, std::span<const CanvasPlacement> canvases,
               std::span<const GameObject* const> viewports);
    /// Records an object the hit test visits (after its layout is refreshed).
    void Add(const Transform& transform, const RectTransform* rect,
             std::span<Graphic* const> graphics);
    /// Forgets everything (the next hit test runs).
    void Clear();

private:
    struct Node {
        const Transform* transform;
        uint64_t placed;  // the transform's `version`
        const RectTransform* rect;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta;
        uint32_t firstChild, childCount;
        uint32_t firstTarget, targetCount;
        // A raycast target lies at or below it: its place and size can change a hit.
        bool placesTargets;
    };
    struct Target {
        const Graphic* graphic;
        bool raycastTarget;
    };

    // The most points kept: the pointer, and the few a bot or the game asks about per frame.
    static constexpr size_t kMaxPoints = 4;

    bool recorded_ = false;
    const World* world_ = nullptr;
    uint64_t version_ = 0;
    std::vector<CanvasPlacement> canvases_;
    std::vector<const GameObject*> viewports_;
    std::vector<Node> nodes_;
    std::vector<const Transform*> children_;
    std::vector<Target> targets_;
    // The recorded path from the canvas down to the last object added, by index.
    std::vector<uint32_t> path_;
    std::vector<std::pair<Vector2, Graphic*>> answers_;
};

}  // namespace engine
