// Trigger contacts: which shapes touched during a step, and the callbacks for those that began.
//
// Box2D's own contacts are off (sensors would be found a step late, and its continuous step
// skips sensors). Instead every moving shape is swept from where it stood before the step to
// where it stands after it, so a fast ball cannot pass through a small one unseen.

#include <algorithm>
#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

constexpr float kTouching = 10.0f * b2_epsilon;  // as b2TestOverlap
constexpr int kMaxVertices = 2 * b2_maxPolygonVertices;

// The shape's points in its body's frame, and its radius.
int LocalPoints(const b2Shape& shape, b2Vec2* out, float& radius) {
    radius = shape.m_radius;
    if (shape.GetType() == b2Shape::e_polygon) {
        auto& polygon = static_cast<const b2PolygonShape&>(shape);
        std::copy_n(polygon.m_vertices, polygon.m_count, out);
        return polygon.m_count;
    }
    out[0] = static_cast<const b2CircleShape&>(shape).m_p;
    return 1;
}

// The hull of the shape at `from` and at `to`, in world coordinates.
int SweptPoints(const b2Shape& shape, const b2Transform& from, const b2Transform& to, b2Vec2* out,
                float& radius) {
    b2Vec2 local[b2_maxPolygonVertices];
    int n = LocalPoints(shape, local, radius);
    for (int i = 0; i < n; ++i) {
        out[i] = b2Mul(from, local[i]);
        out[n + i] = b2Mul(to, local[i]);
    }
    return 2 * n;
}

bool Touches(const b2Vec2* points, int count, float radius, const b2Fixture& other) {
    b2DistanceInput input;
    input.proxyA.Set(points, count, radius);
    input.proxyB.Set(other.GetShape(), 0);
    input.transformA.SetIdentity();
    input.transformB = other.GetBody()->GetTransform();
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance < kTouching;
}

b2Transform Between(const b2Transform& a, const b2Transform& b, float t) {
    float from = a.q.GetAngle();
    float turn = std::remainder(b.q.GetAngle() - from, 2.0f * b2_pi);
    return b2Transform(a.p + t * (b.p - a.p), b2Rot(from + t * turn));
}

// How far through the step the mover first touched the other shape (0 when it already did).
float FirstTouch(const b2Fixture& mover, const b2Transform& start, const b2Transform& end,
                 const b2Fixture& other) {
    b2Vec2 points[kMaxVertices];
    float radius = 0;
    int n = SweptPoints(*mover.GetShape(), start, start, points, radius);
    if (Touches(points, n / 2, radius, other)) return 0;
    // Touching some time within [0, t] only grows with t: halve the interval.
    float lo = 0, hi = 1;
    for (int i = 0; i < 12; ++i) {
        float mid = 0.5f * (lo + hi);
        SweptPoints(*mover.GetShape(), start, Between(start, end, mid), points, radius);
        (Touches(points, n, radius, other) ? hi : lo) = mid;
    }
    return hi;
}

// In the world and on a living object: able to take part in a contact.
bool Live(const Collider2D* collider) {
    return collider && collider->alive() && collider->gameObject().alive() &&
           collider->gameObject().activeInHierarchy() && collider->enabled();
}

// Calls OnTriggerEnter2D on every behaviour of `self`'s object, disabled ones too.
void Notify(Collider2D& self, Collider2D& other) {
    std::vector<Ref<Behaviour>> behaviours;
    for (auto& c : self.gameObject().components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->alive())
            behaviours.emplace_back(b);
    for (auto& ref : behaviours) {
        if (!Live(&self) || !Live(&other)) return;
        if (Behaviour* b = ref.get()) b->OnTriggerEnter2D(other);
    }
}

}  // namespace

void PhysicsWorld::FindTouches(std::vector<std::pair<PairKey, Touch>>& out) {
    for (BodySlot* slot : moving_) Sweep(*slot, out);
}

void PhysicsWorld::Sweep(BodySlot& slot, std::vector<std::pair<PairKey, Touch>>& out) {
    const b2Transform& start = slot.stepStart;
    const b2Transform& end = slot.body->GetTransform();
    CollectFixtures query;
    for (auto& mover : slot.colliders) {
        if (!mover->fixture) continue;
        b2Vec2 points[kMaxVertices];
        float radius = 0;
        int n = SweptPoints(*mover->fixture->GetShape(), start, end, points, radius);
        b2AABB box;
        box.lowerBound = box.upperBound = points[0];
        for (int i = 1; i < n; ++i) {
            box.lowerBound = b2Min(box.lowerBound, points[i]);
            box.upperBound = b2Max(box.upperBound, points[i]);
        }
        box.lowerBound -= b2Vec2(radius, radius);
        box.upperBound += b2Vec2(radius, radius);
        query.found.clear();
        world_.QueryAABB(&query, box);
        int moverLayer = mover->collider->gameObject().layer();
        for (b2Fixture* fixture : query.found) {
            ColliderSlot& other = SlotOf(*fixture);
            if (other.body == &slot) continue;
            if (!layers_.Meet(moverLayer, other.collider->gameObject().layer())) continue;
            if (!Touches(points, n, radius, *fixture)) continue;
            PairKey key = std::minmax(mover->index, other.index);
            out.push_back({key, Touch{mover.get(), &other, start, end}});
        }
    }
}

void PhysicsWorld::ReportBegun(std::vector<std::pair<PairKey, Touch>>& touches) {
    std::stable_sort(touches.begin(), touches.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    touches.erase(std::unique(touches.begin(), touches.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  touches.end());

    struct Begun {
        float when;
        PairKey key;
        Ref<Collider2D> first, second;  // the earlier made collider first
    };
    std::vector<Begun> begun;
    std::vector<PairKey> now;
    now.reserve(touches.size());
    for (auto& [key, touch] : touches) {
        now.push_back(key);
        if (std::binary_search(touching_.begin(), touching_.end(), key)) continue;
        float when = FirstTouch(*touch.mover->fixture, touch.moverStart, touch.moverEnd,
                                *touch.other->fixture);
        Collider2D* a = touch.mover->collider;
        Collider2D* b = touch.other->collider;
        if (b->creationIndex() < a->creationIndex()) std::swap(a, b);
        begun.push_back({when, key, Ref<Collider2D>(a), Ref<Collider2D>(b)});
    }
    touching_ = std::move(now);

    // In the order they happened within the step, then by creation.
    std::sort(begun.begin(), begun.end(), [](const Begun& x, const Begun& y) {
        return x.when != y.when ? x.when < y.when : x.key < y.key;
    });
    for (Begun& contact : begun) {
        // A callback earlier in the batch may have destroyed or switched off either side.
        Collider2D* a = contact.first.get();
        Collider2D* b = contact.second.get();
        if (!Live(a) || !Live(b)) continue;
        Notify(*a, *b);
        if (!Live(a) || !Live(b)) continue;
        Notify(*b, *a);
    }
}

}  // namespace engine
