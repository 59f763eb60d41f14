#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/raycast_hit2d.h"

namespace engine {

class Collider2D;

/// Queries on the current engine's 2D physics, and its layer collision matrix.
/// Queries see enabled colliders on active objects on the layers of `layerMask`; transforms
/// moved since the last step are taken into account first.
class Physics2D {
public:
    static constexpr uint32_t AllLayers = 0xffffffffu;

    /// Every collider overlapping the circle, in creation order.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                     uint32_t layerMask = AllLayers);
    /// The first of `OverlapCircleAll`, or null.
    static Collider2D* OverlapCircle(Vector2 point, float radius, uint32_t layerMask = AllLayers);

    /// Every collider the segment from `start` to `end` crosses, nearest first; a collider
    /// holding `start` is met at distance 0.
    static std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end,
                                                 uint32_t layerMask = AllLayers);
    /// The nearest of `LinecastAll`, or an empty hit.
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, uint32_t layerMask = AllLayers);

    /// `LinecastAll` from `origin` along `direction` for `distance` units.
    static std::vector<RaycastHit2D> RaycastAll(
        Vector2 origin, Vector2 direction, float distance = std::numeric_limits<float>::infinity(),
        uint32_t layerMask = AllLayers);

    /// True when contacts between the two layers are switched off.
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
};

}  // namespace engine
