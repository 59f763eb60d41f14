/*
 * Registers the 2D physics component types by name, each with its base type, then hands the engine
 * a new PhysicsWorld to own as one of its systems.
 */
#include "engine/engine.h"
#include "engine/modules.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/detail/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/component_types.h"

namespace engine {

void InstallPhysics(Engine& engine) {
    ComponentTypes::Add<Rigidbody2D>("Rigidbody2D").Base<Behaviour>();
    ComponentTypes::Add<Collider2D>("Collider2D").Base<Behaviour>();
    ComponentTypes::Add<CircleCollider2D>("CircleCollider2D").Base<Collider2D>();
    ComponentTypes::Add<BoxCollider2D>("BoxCollider2D").Base<Collider2D>();
    engine.AddSystem(std::make_unique<PhysicsWorld>());
}

}  // namespace engine
