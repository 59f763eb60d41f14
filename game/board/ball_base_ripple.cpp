/*
 * Spreads a landing's shock through nearby balls, each moving away from the landing point and back
 * to where it stood. The spread recurses from ball to ball at once, while the movement runs in one
 * coroutine per ball over later frames. The shared table keeps a ball from joining the same ripple
 * twice, and animStarted keeps a moving ball out of another one.
 */
#include <algorithm>
#include <cmath>

#include "game/board/ball_base.h"
#include "game/board/board_layers.h"

namespace game {

namespace {

constexpr float kRippleRadius = 0.5f;
constexpr size_t kMostRippled = 50;
constexpr float kFirstRing = 0.15f;
constexpr float kPushScale = 10;
constexpr float kSpeedScale = 5;
constexpr float kDegrees = 3.14159265358979f / 180;

bool InTable(const AnimTable& table, const engine::GameObject* object) {
    return std::any_of(
        table->begin(), table->end(),
        [object](const engine::Ref<engine::GameObject>& o) { return o.get() == object; });
}

}  // namespace

void BallBase::playHitAnim(engine::Vector3 newBallPos, AnimTable animTable) {
    const engine::Vector3 pos = transform().position();
    auto shapes =
        engine::Physics2D::OverlapCircleAll({pos.x, pos.y}, kRippleRadius, BoardLayers::BallMask);
    if (shapes.empty()) return;
    const engine::Vector3 firstPos = shapes.front()->transform().position();
    for (engine::Collider2D* shape : shapes) {
        engine::GameObject& object = shape->gameObject();
        // The size test bounds the recursion as well as the effect: once 50 balls are entered, no
        // further neighbour starts.
        if (&object == &gameObject() || InTable(animTable, &object) ||
            animTable->size() >= kMostRippled)
            continue;
        if (auto* ball = object.GetComponent<BallBase>())
            ball->playHitAnimCorStart(newBallPos, kFirstRing, animTable);
    }
    if (!InTable(animTable, &gameObject()) && !animStarted)
        StartCoroutine(playHitAnimCor(firstPos, 0, animTable), "playHitAnimCor");
}

void BallBase::playHitAnimCorStart(engine::Vector3 newBallPos, float force, AnimTable animTable) {
    if (animStarted) return;
    // The sequence has to reach its first wait before the spread goes on, because it sets the flag
    // and the table entry there. Otherwise two touching balls would keep calling each other.
    StartCoroutine(playHitAnimCor(newBallPos, force, animTable), "playHitAnimCor");
    playHitAnim(newBallPos, animTable);
}

engine::Coroutine BallBase::playHitAnimCor(engine::Vector3 newBallPos, float force,
                                           AnimTable animTable) {
    animStarted = true;
    animTable->emplace_back(&gameObject());
    // The centre piece holds the rotating cluster: it never moves.
    if (gameObject().name() == "centerball") co_return;
    co_await engine::Wait::FixedUpdate();

    const engine::Vector3 here = transform().position();
    const float d = engine::Vector2::Distance({here.x, here.y}, {newBallPos.x, newBallPos.y});
    // Nearer balls get a stronger push. At distance 0.5 the force is 0.15 + 2 = 2.15, giving a
    // shift of 0.215 and a speed of 10.75, so each leg takes about 0.09 seconds.
    force += 1 / d;
    engine::Transform* parent = transform().parent();
    if (!parent) {
        animStarted = false;
        co_return;
    }
    // The board root turns on rotating levels; the push is in its frame.
    engine::Transform* board = parent->parent();
    // Turning by the negative board angle converts the world direction to local axes: with the
    // board at 90 degrees, a push along (1, 0) becomes (0, -1).
    const float angle = board ? -board->eulerZ() * kDegrees : 0;
    const engine::Vector2 v{here.x - newBallPos.x, here.y - newBallPos.y};
    const engine::Vector2 turned = engine::Vector2{v.x * std::cos(angle) - v.y * std::sin(angle),
                                                   v.x * std::sin(angle) + v.y * std::cos(angle)}
                                       .normalized();
    const engine::Vector3 start = transform().localPosition();
    const engine::Vector3 target{start.x + turned.x * force / kPushScale,
                                 start.y + turned.y * force / kPushScale, start.z};
    const float speed = force * kSpeedScale;
    // A ball exactly at the landing point has distance 0 and no direction, which can make the
    // target NaN; both legs are then skipped.
    const bool moves = !std::isnan(target.x) && !std::isnan(target.y);

    double t0 = engine::Time::timeAsDouble();
    float covered = 0;
    while (moves && covered < 1) {
        covered = static_cast<float>(engine::Time::timeAsDouble() - t0) * speed;
        // Checked every frame, so that a ball dropped or destroyed midway is not pulled back
        // towards its cell.
        if (destroyed() || falling) co_return;
        // Progress comes from elapsed time and can pass 1 on a slow frame; the clamp stops the
        // ball at the target.
        transform().setLocalPosition(start + (target - start) * std::min(covered, 1.0f));
        co_await engine::Wait::EndOfFrame();
    }
    const engine::Vector3 last = transform().localPosition();
    t0 = engine::Time::timeAsDouble();
    covered = 0;
    while (moves && covered < 1) {
        covered = static_cast<float>(engine::Time::timeAsDouble() - t0) * speed;
        if (destroyed() || falling) co_return;
        transform().setLocalPosition(last + (start - last) * std::min(covered, 1.0f));
        co_await engine::Wait::EndOfFrame();
    }
    // Restores the exact starting position, so repeated ripples cannot make a ball drift off its
    // cell.
    transform().setLocalPosition(start);
    animStarted = false;
}

}  // namespace game
