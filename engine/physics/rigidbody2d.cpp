/*
 * Turns names into the rigidbody enums, binds the fields to their names, and ties a Rigidbody2D to
 * a physics world while it is enabled. OnEnable joins the current world; OnDisable leaves the one
 * held in world_ rather than asking for the current one again.
 */
#include "engine/physics/rigidbody2d.h"

#include "engine/physics/detail/physics_world.h"

namespace engine {

// Matching is exact, case included; an unknown name returns false and leaves out as it was.
bool FromName(std::string_view name, RigidbodyType2D& out) {
    if (name == "Dynamic") return out = RigidbodyType2D::Dynamic, true;
    if (name == "Kinematic") return out = RigidbodyType2D::Kinematic, true;
    if (name == "Static") return out = RigidbodyType2D::Static, true;
    return false;
}

bool FromName(std::string_view name, RigidbodyInterpolation2D& out) {
    if (name == "None") return out = RigidbodyInterpolation2D::None, true;
    if (name == "Interpolate") return out = RigidbodyInterpolation2D::Interpolate, true;
    if (name == "Extrapolate") return out = RigidbodyInterpolation2D::Extrapolate, true;
    return false;
}

void Rigidbody2D::Fields(FieldList<Rigidbody2D>& f) {
    f("velocity", &Rigidbody2D::velocity)("angularVelocity", &Rigidbody2D::angularVelocity)(
        "gravityScale", &Rigidbody2D::gravityScale)("bodyType", &Rigidbody2D::bodyType)(
        "freezeRotation", &Rigidbody2D::freezeRotation)(
        "interpolation", &Rigidbody2D::interpolation)("simulated", &Rigidbody2D::simulated);
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->Add(*this);
}

void Rigidbody2D::OnDisable() {
    // world_ is null if no physics world existed on enabling, and then there is nothing to leave.
    if (world_) world_->Remove(*this);
}

}  // namespace engine
