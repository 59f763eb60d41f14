/*
 * Turns a fan of angles into finger positions, scores the shot each would give and keeps the best.
 * Choose gets its fingers from FingerFor and passes them to Judge, which runs the predictor and
 * asks the board what the landing does. The predictor's cell and ball indices are used directly on
 * the planner's board, so both must describe the same board. The planner only refers to board and
 * predictor, which must outlive it.
 */
#include "game/bot/shot_planner.h"

#include <cmath>
#include <vector>

namespace game {

namespace {

// The fan: every degree up to this far either side of straight up.
constexpr int kWidestAngle = 85;
// Keeps the finger off the band's and the screen's very edges (the band's edges do not fire).
constexpr float kEdgeMargin = 0.05f;

// Weights of what a shot achieves: the target first, then what leaves the board, then a
// healthy board (next to its colour, high up).
constexpr double kProgressWeight = 1000;
// One point of progress equals fifty cleared balls.
constexpr double kClearedWeight = 20;
constexpr double kDroppedWeight = 30;
constexpr double kSpecialWeight = 25;
constexpr double kSameNearWeight = 8;
constexpr double kHeightWeight = 1;
// Marks a useless shot; Choose skips scores at or below it, so usable scores must stay above.
constexpr double kLost = -1e6;

double Worth(const BotBoard::Outcome& o, double height) {
    return o.progress * kProgressWeight + o.cleared * kClearedWeight + o.dropped * kDroppedWeight +
           o.special * kSpecialWeight + o.sameNear * kSameNearWeight + height * kHeightWeight;
}

}  // namespace

ShotPlanner::ShotPlanner(const BotBoard& board, const ShotPredictor& predictor, Reach reach,
                         std::function<engine::Vector2(engine::Vector2)> read,
                         std::function<bool(engine::Vector2)> free)
    : board_(board),
      predictor_(predictor),
      reach_(reach),
      read_(std::move(read)),
      free_(std::move(free)) {}

// Aims just under the top of the band, then pulls back along the same ray if that passes a side.
// With the default reach, from (0, -4) at 45 degrees, x would be 4.95, so the finger moves to
// (3.95, -0.05).
std::optional<engine::Vector2> ShotPlanner::FingerFor(engine::Vector2 from, float degrees) const {
    const float r = degrees * engine::Deg2Rad;
    const engine::Vector2 dir{std::sin(r), std::cos(r)};
    if (dir.y <= 0) return std::nullopt;
    const float y = reach_.highest - kEdgeMargin;
    engine::Vector2 finger = from + dir * ((y - from.y) / dir.y);
    const float left = reach_.left + kEdgeMargin, right = reach_.right - kEdgeMargin;
    if (finger.x < left || finger.x > right) {
        const float x = finger.x < left ? left : right;
        if (std::abs(dir.x) < 1e-6f) return std::nullopt;
        finger = from + dir * ((x - from.x) / dir.x);
    }
    if (finger.y <= reach_.lowest + kEdgeMargin || finger.y >= reach_.highest) return std::nullopt;
    return finger;
}

ShotPlanner::Shot ShotPlanner::Judge(engine::Vector2 from, engine::Vector2 finger,
                                     Ball ball) const {
    Shot shot;
    shot.finger = finger;
    // The direction comes from the point read back, which may differ slightly from the finger
    // asked for.
    const engine::Vector2 dir = (read_(finger) - from).normalized();
    shot.landing = predictor_.Predict(from, dir);
    const ShotPredictor::Landing& l = shot.landing;
    if (ball.power != Powerups::NONE || ball.dart) {
        // A power goes off on the ball it meets; without one it is wasted.
        if (l.hit < 0) {
            shot.score = kLost;
            return shot;
        }
        // An armed dart takes precedence over the ball's own power.
        shot.outcome = board_.Power(ball.dart ? Powerups::WATER : ball.power, l.hit);
        shot.score = Worth(shot.outcome, 0);
        return shot;
    }
    if (l.cell < 0 || !ball.kind) {
        shot.score = kLost;
        return shot;
    }
    // At the top border there is no ball whose colour the rainbow could join.
    if (ball.rainbow && l.hit < 0) {
        shot.score = kLost;
        return shot;
    }
    shot.outcome = board_.Land(l.cell, *ball.kind, ball.rainbow ? l.hit : -1);
    shot.score = Worth(shot.outcome, board_.cells[static_cast<size_t>(l.cell)].centre.y);
    return shot;
}

std::optional<ShotPlanner::Shot> ShotPlanner::Choose(engine::Vector2 from, Ball current,
                                                     std::optional<Ball> next) const {
    std::vector<engine::Vector2> fingers;
    for (int a = -kWidestAngle; a <= kWidestAngle; ++a)
        if (const auto finger = FingerFor(from, static_cast<float>(a)))
            if (!free_ || free_(*finger)) fingers.push_back(*finger);
    std::optional<Shot> best;
    auto tryBall = [&](Ball ball, bool swap) {
        for (const engine::Vector2& finger : fingers) {
            Shot shot = Judge(from, finger, ball);
            shot.swap = swap;
            // If every shot is lost, best stays empty and the caller gets no shot.
            if (shot.score <= kLost) continue;
            if (!best || shot.score > best->score) best = shot;
        }
    };
    tryBall(current, false);
    if (next) tryBall(*next, true);
    return best;
}

}  // namespace game
