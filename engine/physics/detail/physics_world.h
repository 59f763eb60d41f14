#pragma once

#ifndef ENGINE_DETAIL_ACCESS
#error "engine detail headers are private to the engine: include the module's public header"
#endif

// Private to engine/physics: the Box2D world behind the public components and queries.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/raycast_hit2d.h"
#include "engine/physics/shape_geometry.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace engine {

class Collider2D;
class CircleCollider2D;
class BoxCollider2D;
class GameObject;
class Rigidbody2D;
struct BodySlot;

/// One collider in the world: its fixture and the shape it was made from.
struct ColliderSlot {
    Collider2D* collider = nullptr;
    const CircleCollider2D* circle = nullptr;  // the collider as what it is
    const BoxCollider2D* box = nullptr;
    BodySlot* body = nullptr;
    b2Fixture* fixture = nullptr;
    ShapeOutline built;
    uint64_t index = 0;  // the collider's creation index
};

/// Gathers every fixture a broad-phase query reports.
class CollectFixtures : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
};

/// The collider slot a fixture was made for.
inline ColliderSlot& SlotOf(b2Fixture& fixture) {
    return *reinterpret_cast<ColliderSlot*>(fixture.GetUserData().pointer);
}

/// One object's body: its colliders and, while it has one, its rigidbody.
struct BodySlot {
    GameObject* object = nullptr;
    b2Body* body = nullptr;
    std::vector<std::unique_ptr<ColliderSlot>> colliders;
    std::vector<Rigidbody2D*> rigidbodies;  // registered ones; the first one counts
    Ref<Rigidbody2D> rigidbody;             // the one the body was set up for
    bool dirty = true;                      // body type or fixtures to rebuild
    // The transform's world stamp when the pose was last taken; none before the first time.
    std::optional<uint64_t> placed;
    Pose2D pose;
    b2Transform stepStart;
    size_t index = 0;  // in PhysicsWorld::bodies_
};

/// The physics system of an engine: keeps one Box2D body per object with colliders or a
/// rigidbody, steps it at the fixed step, and reports trigger contacts after each step.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The physics world of the current engine, or null.
    static PhysicsWorld* current();

    void PhysicsStep(float dt) override;

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(Rigidbody2D& rigidbody);
    void Remove(Rigidbody2D& rigidbody);

    /// Pushes transforms moved by code, new colliders and rigidbody settings to the bodies.
    void Sync();

    std::vector<Collider2D*> OverlapCircle(Vector2 point, float radius, uint32_t mask);
    std::vector<RaycastHit2D> Linecast(Vector2 start, Vector2 end, uint32_t mask);

    LayerMatrix& layers() { return layers_; }

private:
    struct Touch {
        ColliderSlot* mover;  // the shape whose sweep found the touch
        ColliderSlot* other;
        b2Transform moverStart, moverEnd;
    };
    using PairKey = std::pair<uint64_t, uint64_t>;

    BodySlot& SlotFor(GameObject& object);
    void Release(BodySlot& slot);
    void SyncBody(BodySlot& slot);
    void Rebuild(BodySlot& slot);
    void MakeFixture(BodySlot& slot, ColliderSlot& collider, const ShapeOutline& outline);
    bool PlacementChanged(const BodySlot& slot) const;
    void TakePlacement(BodySlot& slot);
    void WriteBack(BodySlot& slot);
    bool Moves(const BodySlot& slot) const;

    void FindTouches(std::vector<std::pair<PairKey, Touch>>& out);
    void Sweep(BodySlot& slot, std::vector<std::pair<PairKey, Touch>>& out);
    void ReportBegun(std::vector<std::pair<PairKey, Touch>>& touches);

    class RejectAll : public b2ContactFilter {
    public:
        bool ShouldCollide(b2Fixture*, b2Fixture*) override { return false; }
    };

    b2World world_{b2Vec2(0.0f, -9.81f)};
    RejectAll noContacts_;
    LayerMatrix layers_;
    std::vector<std::unique_ptr<BodySlot>> bodies_;
    // The bodies physics moves, as the last `Sync` found them: a step walks only these.
    std::vector<BodySlot*> moving_;
    // Shapes were made, moved or switched since Box2D last stepped.
    bool shapesPlaced_ = false;
    std::unordered_map<const GameObject*, BodySlot*> byObject_;
    std::vector<PairKey> touching_;  // sorted; the pairs that touched in the last step
};

}  // namespace engine
