#include "game/shooting/rounded_level.h"

#include <cmath>

#include "game/board/ball_base.h"
#include "game/foundation/prefab_path.h"
#include "game/foundation/sound_manager.h"

namespace game {

namespace {

// The shot turns the cluster by a quarter of the angle it makes with the way back.
constexpr float kTurnShare = 0.25f;
// Below this product of the two lengths the lines have no direction to compare.
constexpr float kNoDirection = 1e-15f;
// Two orientations are one when the dot of their quaternions exceeds this (about 0.16°).
constexpr double kSameOrientation = 1.0 - 1e-6;

// The unsigned angle between two lines in degrees; 0 when either has no length.
float UnsignedAngle(engine::Vector2 u, engine::Vector2 v) {
    const float lengths = std::sqrt(u.sqrMagnitude() * v.sqrMagnitude());
    if (lengths < kNoDirection) return 0;
    const float cosine = engine::Mathf::Clamp(engine::Vector2::Dot(u, v) / lengths, -1, 1);
    return std::acos(cosine) * engine::Rad2Deg;
}

// The turn in degrees from `from` towards `to` that a normalised quaternion lerp by `t` makes.
// Both are z rotations, so the lerp is taken relative to `from`: from the identity towards the
// remaining turn, the shorter way round. Returns 0 and sets `arrived` once they are one.
double LerpTurn(double from, double to, double t, bool& arrived) {
    const double half = std::remainder(to - from, 360.0) * engine::Deg2Rad / 2;
    // The remaining turn's quaternion, with w >= 0: the shorter way.
    const double w = std::cos(half), z = std::sin(half);
    arrived = w > kSameOrientation;
    if (arrived) return 0;
    const double lw = 1 - t + t * w, lz = t * z;
    return 2 * std::atan2(lz, lw) * engine::Rad2Deg;
}

}  // namespace

void RoundedLevel::OnEnable() {
    landed = BallBase::LandedOnRotatingBoard.Subscribe(
        [this](engine::Vector3 dir, engine::Vector3 ballPos) { Rotate(dir, ballPos); });
}

void RoundedLevel::OnDisable() {
    landed.Reset();
}

void RoundedLevel::Rotate(engine::Vector3 /*dir*/, engine::Vector3 ballPos) {
    engine::GameObject* catapult = engine::FindByName("catapult");
    if (!catapult) {
        engine::Log::Error("RoundedLevel: the scene has no catapult to turn the cluster by");
        return;
    }
    const engine::Vector3 k = catapult->transform().position();
    const engine::Vector3 o = transform().position();
    const engine::Vector2 u{k.x - ballPos.x, k.y - ballPos.y};
    const engine::Vector2 v{ballPos.x - o.x, ballPos.y - o.y};
    angle = kTurnShare * UnsignedAngle(u, v);
    if (ballPos.x > o.x) angle = -angle;
    // A turn about -z: a positive angle lowers the z angle, clockwise on screen.
    newRot = transform().eulerZ() - angle;
    if (auto sound = SoundManager::Instance())
        sound->PlayOtherSound(PrefabPath::AUDIO_CLIP_KREAKWHEEL);
}

void RoundedLevel::Update() {
    const double current = transform().eulerZ();
    const double t = engine::Mathf::Clamp01(engine::Time::deltaTime());
    bool arrived = false;
    const double turn = LerpTurn(current, newRot, t, arrived);
    if (arrived) {
        // Close enough: settle exactly where the rule put it, on this side of the circle.
        const double rest = current + std::remainder(newRot - current, 360.0);
        if (current != rest) transform().setEulerZ(static_cast<float>(rest));
        return;
    }
    transform().setEulerZ(static_cast<float>(current + turn));
}

}  // namespace game
