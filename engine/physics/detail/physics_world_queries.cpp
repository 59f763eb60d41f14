/*
 * Answers circle and line queries for PhysicsWorld. Box2D supplies the fixtures near a circle or
 * along a segment, and the layer mask and exact shape tests decide which of them count. SlotOf
 * leads from a fixture to its ColliderSlot, whose collider goes into the answer and whose index
 * settles the order. Both queries call Sync before they read the world and sort at the end,
 * because Box2D reports fixtures in the order of its tree.
 */
#include <algorithm>

#include "engine/physics/collider2d.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

bool InMask(const ColliderSlot& slot, uint32_t mask) {
    // For layer 3 and mask 0b1001 the shift leaves 1, so the slot counts; for layer 1 it leaves
    // 0b100, whose lowest bit is 0.
    return (mask >> slot.collider->gameObject().layer()) & 1u;
}

// Keeps the slot beside the public hit: dropping doubles and breaking ties need it, and
// RaycastHit2D carries only the collider.
struct Hit {
    const ColliderSlot* slot;
    RaycastHit2D hit;
};

// Every shape the ray crosses, where it enters.
class CollectRayHits : public b2RayCastCallback {
public:
    explicit CollectRayHits(uint32_t mask) : mask_(mask) {}
    std::vector<Hit> hits;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        const ColliderSlot& slot = SlotOf(*fixture);
        if (!InMask(slot, mask_)) return -1;  // not there for this cast: go on unclipped
        RaycastHit2D hit;
        hit.collider = slot.collider;
        hit.point = {point.x, point.y};
        hit.normal = {normal.x, normal.y};
        hit.fraction = fraction;
        hits.push_back({&slot, hit});
        return 1;  // keep the whole segment: every crossing is wanted
    }

private:
    uint32_t mask_;
};

}  // namespace

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vector2 point, float radius, uint32_t mask) {
    Sync();
    b2CircleShape circle;
    circle.m_p.Set(point.x, point.y);
    circle.m_radius = radius;
    b2AABB box;
    box.lowerBound.Set(point.x - radius, point.y - radius);
    box.upperBound.Set(point.x + radius, point.y + radius);
    CollectFixtures query;
    world_.QueryAABB(&query, box);
    b2Transform identity;
    identity.SetIdentity();
    std::vector<const ColliderSlot*> found;
    for (b2Fixture* fixture : query.found) {
        const ColliderSlot& slot = SlotOf(*fixture);
        if (!InMask(slot, mask)) continue;
        // The tree stores enlarged boxes, so a fixture it finds may still miss the circle. The
        // circle's centre is already in world space, hence the identity transform.
        if (b2TestOverlap(&circle, 0, fixture->GetShape(), 0, identity,
                          fixture->GetBody()->GetTransform()))
            found.push_back(&slot);
    }
    std::sort(found.begin(), found.end(),
              [](const ColliderSlot* a, const ColliderSlot* b) { return a->index < b->index; });
    std::vector<Collider2D*> out;
    out.reserve(found.size());
    for (const ColliderSlot* slot : found) out.push_back(slot->collider);
    return out;
}

std::vector<RaycastHit2D> PhysicsWorld::Linecast(Vector2 start, Vector2 end, uint32_t mask) {
    Sync();
    b2Vec2 a(start.x, start.y), b(end.x, end.y);
    b2Vec2 d = b - a;
    float length = d.Length();
    CollectRayHits ray(mask);
    // Box2D's ray cast needs a segment of non-zero length; for a single point only the test at the
    // start can give hits.
    if (length > 0) world_.RayCast(&ray, a, b);

    // Box2D does not report a shape that holds the start; the line meets it at once.
    b2AABB box;
    box.lowerBound = a - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = a + b2Vec2(b2_epsilon, b2_epsilon);
    CollectFixtures query;
    world_.QueryAABB(&query, box);
    std::vector<Hit> hits;
    for (b2Fixture* fixture : query.found) {
        const ColliderSlot& slot = SlotOf(*fixture);
        if (!InMask(slot, mask) || !fixture->TestPoint(a)) continue;
        RaycastHit2D hit;
        hit.collider = slot.collider;
        hit.point = start;
        // From (0, 0) to (4, 0) the normal is (-1, 0); without length there is no direction, so it
        // keeps its default. The fraction stays 0, which sorts these hits first.
        if (length > 0) hit.normal = {-d.x / length, -d.y / length};
        hits.push_back({&slot, hit});
    }
    for (Hit& h : ray.hits) {
        // A start right on an edge can turn up in both the point test and the ray cast; the hit at
        // the start wins.
        bool inside = std::any_of(hits.begin(), hits.end(),
                                  [&](const Hit& other) { return other.slot == h.slot; });
        if (!inside) hits.push_back(h);
    }

    std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) {
        // Equal fractions fall back to the slot index, so the order does not depend on the tree.
        if (x.hit.fraction != y.hit.fraction) return x.hit.fraction < y.hit.fraction;
        return x.slot->index < y.slot->index;
    });
    std::vector<RaycastHit2D> out;
    out.reserve(hits.size());
    for (Hit& h : hits) {
        // On a line of length 10, a fraction of 0.3 becomes a distance of 3.
        h.hit.distance = h.hit.fraction * length;
        out.push_back(h.hit);
    }
    return out;
}

}  // namespace engine
