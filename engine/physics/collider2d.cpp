/*
 * Ties a collider's enabled state to its membership in the current physics world, and works out
 * bounds straight from the transform without waiting for a sync.
 */
#include "engine/physics/collider2d.h"

#include "engine/physics/detail/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/shape_geometry.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

uint64_t NextCreationIndex() {
    // Pre-increment makes the first index 1; one counter serves all collider kinds.
    static uint64_t next = 0;
    return ++next;
}

}  // namespace

Collider2D::Collider2D() : creationIndex_(NextCreationIndex()) {}

Collider2D::~Collider2D() {
    // Remove clears world_, so a collider that was disabled before its destruction is not removed
    // twice.
    if (world_) world_->Remove(*this);
}

void Collider2D::Fields(FieldList<Collider2D>& f) {
    f("isTrigger", &Collider2D::isTrigger)("offset", &Collider2D::offset);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->Add(*this);
}

void Collider2D::OnDisable() {
    if (world_) world_->Remove(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (Rigidbody2D* rb : gameObject().GetComponents<Rigidbody2D>())
        if (rb->enabled()) return rb;
    return nullptr;
}

Bounds Collider2D::bounds() const {
    Pose2D pose = PoseOf(transform());
    Bounds b = BoundsOf(ShapeOf(*this, pose.scale), pose);
    b.center.z = transform().position().z;
    return b;
}

}  // namespace engine
