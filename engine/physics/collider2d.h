#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/physics/bounds.h"
#include "engine/scene/component.h"
#include "engine/scene/field_reader.h"

namespace engine {

class Rigidbody2D;
class PhysicsWorld;
struct ColliderSlot;

/// A contact shape of its object. Every collider is a trigger: shapes never push each other,
/// they report contacts (`OnTriggerEnter2D`) and answer queries (`Physics2D`).
/// Only enabled colliders on active objects take part.
class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    /// Kept as read from content; contacts never push whatever its value.
    bool isTrigger = true;
    /// Centre of the shape in the object's own units.
    Vector2 offset;

    /// The object's own enabled rigidbody, or null when the shape sits on a static body.
    Rigidbody2D* attachedRigidbody() const;
    /// The world box round the shape where the object stands now.
    Bounds bounds() const;
    /// Colliders made earlier have smaller numbers; query results and contacts follow it.
    uint64_t creationIndex() const { return creationIndex_; }

    void OnEnable() override;
    void OnDisable() override;

    static void Fields(FieldList<Collider2D>& f);

protected:
    Collider2D();

private:
    friend class PhysicsWorld;
    uint64_t creationIndex_;
    PhysicsWorld* world_ = nullptr;  // set while the shape is in a physics world
    ColliderSlot* slot_ = nullptr;
};

}  // namespace engine
