/*
 * Moves a ball in fixed steps until a step's sweep touches something, then picks the cell it
 * settles in. Predict drives the flight, FirstTouch finds the contact and Snap the cell. Predict
 * shares one list of broken balls with both, so a broken ball neither stops the flight again nor
 * occupies its cell. The board must outlive the predictor, and its shapes must not change
 * meanwhile, because the lowest contact height is computed once in the constructor.
 */
#include "game/bot/shot_predictor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "game/board/flight.h"

namespace game {

namespace {

// The sweep is tested at points this far apart: a miss by less cannot change a landing.
constexpr float kSweepSpacing = 0.01f;
// Contacts count from this close, as the physics' distance test does.
constexpr float kTouching = 1e-5f;

// Clamping t makes an endpoint the nearest point when p projects beyond the segment; a zero-length
// segment measures from a.
float PointSegmentDistance(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    float t = len2 > 0 ? engine::Vector2::Dot(p - a, ab) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return engine::Vector2::Distance(p, a + ab * t);
}

}  // namespace

ShotPredictor::ShotPredictor(const BotBoard& board, float flightRadius, float step)
    : board_(board),
      radius_(flightRadius),
      step_(step),
      round_(board.target == TargetType::ROUND),
      lowest_(std::numeric_limits<float>::infinity()) {
    for (const BotBoard::Ball& ball : board_.balls)
        for (const BotShape& s : ball.shapes) lowest_ = std::min(lowest_, s.centre.y - s.Extent());
    if (board_.topBorder)
        lowest_ = std::min(lowest_, board_.topBorder->centre.y - board_.topBorder->Extent());
    // Lowered by the ball's radius so it compares with the ball's centre. With no shapes it stays
    // infinite and every contact search is skipped.
    lowest_ -= radius_ + kTouching;
}

int ShotPredictor::FirstTouch(engine::Vector2 a, engine::Vector2 b,
                              const std::vector<char>& gone) const {
    // The shapes the sweep can reach at all.
    struct Near {
        const BotShape* shape;
        int owner;
    };
    std::vector<Near> near;
    auto consider = [&](const BotShape& s, int owner) {
        // The enclosing circle may keep a shape the sweep misses, but cannot drop one it touches.
        if (PointSegmentDistance(s.centre, a, b) <= s.Extent() + radius_ + kTouching)
            near.push_back({&s, owner});
    };
    for (size_t i = 0; i < board_.balls.size(); ++i)
        if (!gone[i])
            for (const BotShape& s : board_.balls[i].shapes) consider(s, static_cast<int>(i));
    if (board_.topBorder) consider(*board_.topBorder, -2);
    if (near.empty()) return -1;
    const float length = engine::Vector2::Distance(a, b);
    // A sweep of 0.155 gives 16 intervals and 17 tested points, both ends included. The minimum of
    // 1 avoids dividing by zero on a zero-length sweep.
    const int samples = std::max(1, static_cast<int>(std::ceil(length / kSweepSpacing)));
    for (int k = 0; k <= samples; ++k) {
        const engine::Vector2 p = a + (b - a) * (static_cast<float>(k) / samples);
        // When several shapes touch at the same sample, the lowest ball index wins and the top
        // border comes last.
        for (const Near& n : near)
            if (n.shape->Distance(p) < radius_ + kTouching) return n.owner;
    }
    return -1;
}

ShotPredictor::Landing ShotPredictor::Predict(engine::Vector2 from, engine::Vector2 dir) const {
    Landing landing;
    engine::Vector2 p = from;
    engine::Vector2 v = dir * Flight::ShotSpeed;
    std::vector<char> broken(board_.balls.size(), 0);
    // Enough steps to cross the playfield several times over.
    constexpr int kMaxSteps = 2000;
    for (int i = 0; i < kMaxSteps; ++i) {
        // The overshoot is discarded, not mirrored: with the turn at -4, a ball at -4.1 continues
        // from -4 with its sideways speed reversed.
        if (p.x <= board_.turnLeft) {
            p.x = board_.turnLeft;
            v.x = -v.x;
            landing.offWall = true;
        }
        if (p.x >= board_.turnRight) {
            p.x = board_.turnRight;
            v.x = -v.x;
            landing.offWall = true;
        }
        const engine::Vector2 q = p + v * step_;
        int touched = std::max(p.y, q.y) < lowest_ ? -1 : FirstTouch(p, q, broken);
        // A stone that gives way at a touch is broken and passed; what comes after it stops.
        while (touched >= 0 && board_.balls[static_cast<size_t>(touched)].passThrough) {
            broken[static_cast<size_t>(touched)] = 1;
            // The same step is swept again from its start, as another shape may lie within it.
            // Each pass marks one more ball, so the loop ends.
            touched = FirstTouch(p, q, broken);
        }
        if (touched != -1) {
            landing.stopped = true;
            landing.stop = q;
            // The border's -2 becomes -1 here, so only the stopped flag tells a border contact
            // from a miss.
            landing.hit = touched >= 0 ? touched : -1;
            landing.cell = Snap(q, touched >= 0, broken);
            if (landing.cell >= 0) {
                landing.row = board_.cells[static_cast<size_t>(landing.cell)].row;
                landing.col = board_.cells[static_cast<size_t>(landing.cell)].col;
            }
            return landing;
        }
        p = q;
        if (p.y > Flight::HighestHeight) return landing;
    }
    return landing;
}

int ShotPredictor::Snap(engine::Vector2 stop, bool hitBall, const std::vector<char>& broken) const {
    // The search radius widens until some free box is within it; only then does the nearest centre
    // decide. A box reached at a smaller radius therefore beats one whose centre is closer.
    for (float r = Flight::FirstSearch;; r += Flight::SearchStep) {
        int best = -1;
        float bestDistance = 0;
        for (size_t i = 0; i < board_.cells.size(); ++i) {
            const BotBoard::Cell& cell = board_.cells[i];
            // A landing on a ball switches every box under the first row on (not on a turning
            // board); at the top border only the boxes already on answer.
            const bool on = cell.boxOn || (hitBall && !round_ && cell.row > 0);
            if (!on || cell.box.Distance(stop) > r) continue;
            const float d = engine::Vector2::Distance(cell.centre, stop);
            const auto ball = static_cast<size_t>(cell.ball);
            // With the default empty list, every occupied cell counts as taken.
            if (cell.ball >= 0 && !(ball < broken.size() && broken[ball])) continue;
            if (cell.centre.x < board_.turnLeft - Flight::ReachSlack ||
                cell.centre.x > board_.turnRight + Flight::ReachSlack)
                continue;
            if (best < 0 || d < bestDistance) {
                best = static_cast<int>(i);
                bestDistance = d;
            }
        }
        if (best >= 0) return best;
        // The slack ends the search even if repeated float additions leave r just short of the
        // widest radius.
        if (r >= Flight::WidestSearch - Flight::SearchSlack) return -1;
    }
}

}  // namespace game
