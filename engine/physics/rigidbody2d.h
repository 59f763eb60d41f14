#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/field_reader.h"

namespace engine {

class PhysicsWorld;

/// How a body moves: by gravity and its velocity, by its velocity only, or not at all.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };
bool FromName(std::string_view name, RigidbodyType2D& out);

/// Whether the drawn position is smoothed between physics steps (kept for the renderer).
enum class RigidbodyInterpolation2D { None, Interpolate, Extrapolate };
bool FromName(std::string_view name, RigidbodyInterpolation2D& out);

/// Makes its object's colliders one moving body. The fields are read before every physics step;
/// after it the velocities are written back and the object's transform follows the body.
/// A disabled rigidbody counts as absent: the colliders then sit on a static body.
class Rigidbody2D : public Behaviour {
public:
    /// Units per second.
    Vector2 velocity;
    /// Degrees per second.
    float angularVelocity = 0;
    /// Multiplies the world's gravity, (0, -9.81).
    float gravityScale = 1;
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    /// The body keeps its rotation; only code turns the object.
    bool freezeRotation = false;
    RigidbodyInterpolation2D interpolation = RigidbodyInterpolation2D::None;
    /// When false the body neither moves, touches anything nor is found by queries.
    bool simulated = true;

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void setKinematic(bool kinematic) {
        bodyType = kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
    }

    void OnEnable() override;
    void OnDisable() override;

    static void Fields(FieldList<Rigidbody2D>& f);

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;  // set while the body is in a physics world
};

}  // namespace engine
