/*
 * Turns a flame and moves it round a ball, using one angle per frame for both. Start finds the
 * ball two parents up; without its rigid body Update does nothing.
 */
#include "game/board/fire.h"

#include <algorithm>
#include <cmath>

#include "game/board/ball_base.h"

namespace game {

void fire::Start() {
    engine::Transform* parent = transform().parent();
    engine::Transform* ball = parent ? parent->parent() : nullptr;
    if (!ball) return;
    ballBase = ball->gameObject().GetComponent<BallBase>();
    rigidbody2D = ball->gameObject().GetComponent<engine::Rigidbody2D>();
}

void fire::Update() {
    if (!rigidbody2D) return;
    const engine::Vector3 own = transform().position();
    const engine::Vector2 v = rigidbody2D->velocity;
    const engine::Vector3 a{v.x - own.x, v.y - own.y, -own.z};
    const engine::Vector3 up{0, 2, 0};
    const float lengths = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z) * 2;
    if (lengths <= 0) return;
    // Rounding can push the quotient just past 1, where acos would give NaN.
    const float cosine = std::clamp((a.x * up.x + a.y * up.y + a.z * up.z) / lengths, -1.0f, 1.0f);
    // For a pointing right: 90 - 180 = -90, so the flame's z angle is 90 and turn is 180 degrees,
    // placing it left of the centre.
    float angle = std::acos(cosine) * engine::Rad2Deg - 180;
    // The z part of a x up is 2 a.x.
    if (a.x < 0) angle = -angle;
    // A turn about (0, 0, -1) is the opposite turn about z.
    transform().setEulerZ(-angle);
    const engine::Vector3 centre = rigidbody2D->transform().position();
    const float dx = own.x - centre.x;
    const float dy = own.y - centre.y;
    const float dz = own.z - centre.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    const float turn = -(angle - 90) * engine::Deg2Rad;
    transform().setPosition(
        {centre.x + d * std::cos(turn), centre.y + d * std::sin(turn), centre.z});
}

}  // namespace game
