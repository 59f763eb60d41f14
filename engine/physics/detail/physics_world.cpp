/*
 * Mirrors colliders and rigidbodies into a Box2D world that moves bodies and senses overlaps but
 * never pushes. `Add` and `Remove` keep one `BodySlot` per object, while the Box2D bodies and
 * fixtures are made later, in `Sync`. `PhysicsStep` pushes transforms and velocities in, steps
 * Box2D, writes moving bodies back to their transforms, then finds and reports touches. The
 * `slot_` and `world_` pointers in the components mark them as registered and must be cleared when
 * they leave.
 */
#include "engine/physics/detail/physics_world.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

b2BodyType BodyTypeOf(const Rigidbody2D* rb) {
    if (!rb) return b2_staticBody;
    switch (rb->bodyType) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    // Reached only when the field holds a value outside the enum.
    return b2_staticBody;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    world_.SetContactFilter(&noContacts_);
    // No body may doze off, so each enabled moving one is advanced on every Box2D step.
    world_.SetAllowSleeping(false);
    world_.SetContinuousPhysics(false);  // Box2D's continuous step skips sensors; see Sweep
    if (auto text = Resources::Load<TextAsset>("ProjectSettings/layers")) {
        // With exceptions off, malformed text gives a discarded value, and the layers then stay as
        // constructed.
        auto settings = nlohmann::json::parse(text->text, nullptr, false);
        if (!settings.is_discarded()) layers_.Load(settings, "ProjectSettings/layers");
    }
}

PhysicsWorld::~PhysicsWorld() {
    // Normally empty by now: the engine destroys the scene before its systems.
    for (auto& body : bodies_) {
        // Components that outlive the world must not keep pointers into it.
        for (auto& c : body->colliders) c->collider->world_ = nullptr, c->collider->slot_ = nullptr;
        for (Rigidbody2D* rb : body->rigidbodies) rb->world_ = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::current() {
    return Engine::exists() ? Engine::current().GetSystem<PhysicsWorld>() : nullptr;
}

// Slots are held by pointer, so their addresses stay put while `bodies_` grows or is reordered;
// `byObject_`, `moving_`, the collider slots and Box2D's user data rely on that.
BodySlot& PhysicsWorld::SlotFor(GameObject& object) {
    if (auto it = byObject_.find(&object); it != byObject_.end()) return *it->second;
    auto slot = std::make_unique<BodySlot>();
    slot->object = &object;
    slot->index = bodies_.size();
    BodySlot& raw = *slot;
    bodies_.push_back(std::move(slot));
    byObject_[&object] = &raw;
    return raw;
}

// Destroys the slot, so callers must not touch it afterwards. Destroying the Box2D body takes its
// fixtures along.
void PhysicsWorld::Release(BodySlot& slot) {
    std::erase(moving_, &slot);
    if (slot.body) world_.DestroyBody(slot.body);
    byObject_.erase(slot.object);
    size_t i = slot.index;
    // The last slot fills the gap, which avoids shifting the rest: releasing index 1 of 4 moves
    // slot 3 to index 1 and updates its `index`. The order of `bodies_` is therefore not stable.
    if (i + 1 != bodies_.size()) {
        std::swap(bodies_[i], bodies_.back());
        bodies_[i]->index = i;
    }
    bodies_.pop_back();
}

void PhysicsWorld::Add(Collider2D& collider) {
    if (collider.slot_) return;
    BodySlot& body = SlotFor(collider.gameObject());
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &collider;
    // The casts are done once here, so that `SyncBody` need not repeat them on every step. A
    // collider of neither kind leaves both null.
    slot->circle = dynamic_cast<const CircleCollider2D*>(&collider);
    slot->box = dynamic_cast<const BoxCollider2D*>(&collider);
    slot->body = &body;
    slot->index = collider.creationIndex();
    collider.slot_ = slot.get();
    collider.world_ = this;
    body.colliders.push_back(std::move(slot));
}

void PhysicsWorld::Remove(Collider2D& collider) {
    ColliderSlot* slot = collider.slot_;
    collider.slot_ = nullptr;
    collider.world_ = nullptr;
    if (!slot) return;
    BodySlot& body = *slot->body;
    // There is no fixture before the first sync. An existing one goes before its slot is freed, as
    // its user data points there.
    if (slot->fixture) body.body->DestroyFixture(slot->fixture);
    // Leaving the world ends its contacts: coming back while overlapping is a new contact.
    uint64_t index = slot->index;
    std::erase_if(touching_,
                  [index](const PairKey& k) { return k.first == index || k.second == index; });
    std::erase_if(body.colliders, [slot](const auto& c) { return c.get() == slot; });
    // This comes last because it may free `body`.
    if (body.colliders.empty() && body.rigidbodies.empty()) Release(body);
}

void PhysicsWorld::Add(Rigidbody2D& rigidbody) {
    if (rigidbody.world_) return;
    BodySlot& body = SlotFor(rigidbody.gameObject());
    body.rigidbodies.push_back(&rigidbody);
    // Which rigidbody drives the body is settled at the next sync: the one added first wins.
    body.dirty = true;
    rigidbody.world_ = this;
}

void PhysicsWorld::Remove(Rigidbody2D& rigidbody) {
    if (rigidbody.world_ != this) return;
    rigidbody.world_ = nullptr;
    auto it = byObject_.find(&rigidbody.gameObject());
    if (it == byObject_.end()) return;
    BodySlot& body = *it->second;
    std::erase(body.rigidbodies, &rigidbody);
    body.dirty = true;
    if (body.colliders.empty() && body.rigidbodies.empty()) Release(body);
}

// Equal versions mean that the body already has the transform's pose, so untouched objects need no
// `SetTransform`.
bool PhysicsWorld::PlacementChanged(const BodySlot& slot) const {
    return slot.placed != slot.object->transform().worldVersion();
}

void PhysicsWorld::TakePlacement(BodySlot& slot) {
    slot.placed = slot.object->transform().worldVersion();
}

// True only for bodies that `WriteBack` may handle: it uses both the body and the rigidbody
// without checking them.
bool PhysicsWorld::Moves(const BodySlot& slot) const {
    Rigidbody2D* rb = slot.rigidbody.get();
    return slot.body && rb && rb->simulated && rb->bodyType != RigidbodyType2D::Static;
}

void PhysicsWorld::Rebuild(BodySlot& slot) {
    slot.dirty = false;
    Rigidbody2D* rb = slot.rigidbodies.empty() ? nullptr : slot.rigidbodies.front();
    slot.rigidbody = Ref<Rigidbody2D>(rb);
    // The body is made once and then kept; a later change of rigidbody only alters its settings.
    if (!slot.body) {
        b2BodyDef def;
        def.type = BodyTypeOf(rb);
        def.position.Set(slot.pose.position.x, slot.pose.position.y);
        def.angle = slot.pose.angle;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&slot);
        slot.body = world_.CreateBody(&def);
    }
    // `SyncBody` sets type and enabled state from a rigidbody if there is one. Without one they
    // are reset here, or the body would stay as the removed rigidbody left it.
    if (!rb) {
        slot.body->SetType(b2_staticBody);
        slot.body->SetEnabled(true);
    }
    shapesPlaced_ = true;
}

void PhysicsWorld::MakeFixture(BodySlot& slot, ColliderSlot& collider,
                               const ShapeOutline& outline) {
    if (collider.fixture) slot.body->DestroyFixture(collider.fixture);
    b2FixtureDef def;
    def.isSensor = true;
    def.density = 0;  // mass plays no part: nothing pushes
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    // `CreateFixture` copies the shape, so these may be locals.
    b2CircleShape circle;
    b2PolygonShape box;
    if (outline.kind == ShapeOutline::Kind::Box) {
        // The box takes half sizes, and its own angle is 0 because the body carries the rotation.
        box.SetAsBox(outline.halfSize.x, outline.halfSize.y,
                     b2Vec2(outline.center.x, outline.center.y), 0);
        box.m_radius = 0;  // the skin only serves collision response; keep queries exact
        def.shape = &box;
    } else {
        circle.m_p.Set(outline.center.x, outline.center.y);
        circle.m_radius = outline.radius;
        def.shape = &circle;
    }
    collider.fixture = slot.body->CreateFixture(&def);
    collider.built = outline;
    shapesPlaced_ = true;
}

// Brings Box2D in line with one object. The pose is read first, since both the body's placement
// and the scaled outlines come from it.
void PhysicsWorld::SyncBody(BodySlot& slot) {
    Rigidbody2D* front = slot.rigidbodies.empty() ? nullptr : slot.rigidbodies.front();
    if (slot.rigidbody.get() != front) slot.dirty = true;
    bool moved = PlacementChanged(slot);
    if (moved) {
        slot.pose = PoseOf(slot.object->transform());
        TakePlacement(slot);
    }
    if (slot.dirty || !slot.body) {
        Rebuild(slot);
        // A new body or another rigidbody forces a `SetTransform` even if the object stood still.
        moved = true;
    }
    if (moved) {
        slot.body->SetTransform(b2Vec2(slot.pose.position.x, slot.pose.position.y),
                                slot.pose.angle);
        shapesPlaced_ = true;
    }
    for (auto& c : slot.colliders) {
        ShapeOutline outline = c->box      ? ShapeOf(*c->box, slot.pose.scale)
                               : c->circle ? ShapeOf(*c->circle, slot.pose.scale)
                                           : ShapeOf(*c->collider, slot.pose.scale);
        // Outlines depend on the scale but not on position or angle, so moving an object keeps its
        // fixtures while rescaling it may replace them.
        if (!c->fixture || !(outline == c->built)) MakeFixture(slot, *c, outline);
    }
    if (Rigidbody2D* rb = slot.rigidbody.get()) {
        b2Body& body = *slot.body;
        // This is compared before the setters below, which would erase the difference.
        if (body.GetType() != BodyTypeOf(rb) || body.IsEnabled() != rb->simulated)
            shapesPlaced_ = true;
        body.SetType(BodyTypeOf(rb));
        body.SetEnabled(rb->simulated);
        body.SetFixedRotation(rb->freezeRotation);
        body.SetGravityScale(rb->gravityScale);
        // Sensors carry no mass and Box2D scales gravity by it: give every moving body a unit
        // mass at its origin (changing type, rotation lock or fixtures resets it).
        if (body.GetType() == b2_dynamicBody && body.GetMass() != 1.0f) {
            b2MassData unit;
            unit.mass = 1;
            unit.center.SetZero();
            unit.I = 1;
            body.SetMassData(&unit);
        }
        // Velocities are pushed on each sync, so values set by game code take effect on the next
        // step. Angular velocity is in degrees per second: 180 becomes about 3.14 radians.
        body.SetLinearVelocity(b2Vec2(rb->velocity.x, rb->velocity.y));
        body.SetAngularVelocity(rb->freezeRotation ? 0.0f : rb->angularVelocity * Deg2Rad);
    }
}

void PhysicsWorld::Sync() {
    moving_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        SyncBody(*bodies_[i]);
        if (Moves(*bodies_[i])) moving_.push_back(bodies_[i].get());
    }
}

void PhysicsWorld::WriteBack(BodySlot& slot) {
    Rigidbody2D* rb = slot.rigidbody.get();
    b2Body& body = *slot.body;
    Transform& t = slot.object->transform();
    b2Vec2 p = body.GetPosition();
    // Box2D knows only x and y, so the object keeps its own z.
    t.setPosition({p.x, p.y, t.position().z});
    if (!rb->freezeRotation) t.setEulerZ(body.GetAngle() * Rad2Deg);
    b2Vec2 v = body.GetLinearVelocity();
    rb->velocity = {v.x, v.y};
    rb->angularVelocity = body.GetAngularVelocity() * Rad2Deg;
    // What the body holds is what the transform now says; only later moves by code get pushed.
    slot.pose.position = {p.x, p.y};
    slot.pose.angle = body.GetAngle();
    // The version is taken after the writes above, or the next sync would mistake them for a move
    // by game code.
    TakePlacement(slot);
}

void PhysicsWorld::PhysicsStep(float dt) {
    // New and changed components enter Box2D here, before any body moves.
    Sync();
    // Nothing between the sync and the contacts runs game code: the moving list holds.
    for (BodySlot* slot : moving_) slot->stepStart = slot->body->GetTransform();
    // With no body to move, Box2D's step only walks every body and reads its clocks. It still
    // runs after shapes were placed: only a step empties Box2D's list of moved shapes.
    if (!moving_.empty() || shapesPlaced_) {
        // One iteration of each kind is enough, as sensors give the solver no collisions to
        // resolve.
        world_.Step(dt, 1, 1);
        shapesPlaced_ = false;
    }
    // Transforms are updated before touches are looked for and reported, so code that runs from
    // there on sees the positions after the step.
    for (BodySlot* slot : moving_) WriteBack(*slot);
    std::vector<std::pair<PairKey, Touch>> touches;
    FindTouches(touches);
    ReportBegun(touches);
}

}  // namespace engine
