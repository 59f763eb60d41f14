/*
 * Computes the aim line as a row of positions and lays pooled dots along it. DrawLine fixes the
 * direction, CalculateCoordinates traces it against walls and balls, and showPoint places one dot
 * per position through getPoint. The aim boost flag picks the 25-dot set over the 8-dot one in
 * both checkeAimi and getPoint, so it must not change between the two calls. Tracing also tells
 * the board controller, per line number, whether a wall was touched and which ball is on the line.
 * Init has to run first to set the start point and the dots' parent.
 */
#include "game/shooting/draw_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/board/ball_base.h"
#include "game/board/board_layers.h"
#include "game/board/game_controller.h"
#include "game/board/square_data.h"
#include "game/shooting/boost_manager.h"
#include "game/shooting/point.h"
#include "game/shooting/power_manager.h"

namespace game {

namespace {

// Dot k sits k / 1.5 units out for a direction of length 1, so 8 dots reach about 4.67 units and
// 25 dots reach 16.
constexpr float kDotSpacing = 1.5f;  // dots per unit of direction
constexpr float kSideShift = 0.3f;   // side lines of the triple shot, per unit of magin

// Unsigned angle in degrees.
float Angle(engine::Vector2 a, engine::Vector2 b) {
    const float denominator = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (denominator < 1e-15f) return 0;
    // Rounding can push the quotient slightly past 1, where acos would give NaN.
    const float cosine = std::clamp(engine::Vector2::Dot(a, b) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * 57.29578f;
}

// (0, 1) turned clockwise by `degrees`.
engine::Vector2 UpTurnedClockwise(float degrees) {
    const float r = degrees * engine::Deg2Rad;
    return {std::sin(r), std::cos(r)};
}

// The mask, with a log line when the layer table lacks the layer it stands for.
uint32_t Known(uint32_t mask, const char* name) {
    if (mask == 0) engine::Log::Error(std::string("DrawManager: no layer \"") + name + "\"");
    return mask;
}

// Index of the first dot at least `dist` from `from`, or `row.size()`.
std::size_t FirstAtLeast(std::span<const engine::Vector2> row, std::size_t begin,
                         engine::Vector2 from, float dist) {
    for (std::size_t k = begin; k < row.size(); ++k)
        if (engine::Vector2::Distance(row[k], from) >= dist) return k;
    return row.size();
}

}  // namespace

void DrawManager::Init(engine::Vector2 catapultPosition) {
    startPoint = catapultPosition;
    Init();
}

void DrawManager::Init() {
    // The dots live under "LineManager" and go with the scene. When none of them is left, the
    // pool, which lists only dead objects then, is made anew; dots are taken again on use.
    bool anyAlive = false;
    auto forgetDead = [&anyAlive](auto& dots) {
        for (auto& row : dots)
            for (auto& dot : row) {
                if (dot)
                    anyAlive = true;
                else
                    dot.Reset();
            }
    };
    forgetDead(point_1);
    forgetDead(point_2);
    if (!anyAlive) pointPool = ObjectPool("Prefabs/Other/point_1");
    pointParent = nullptr;
    if (auto* manager = engine::FindByName("LineManager"))
        pointParent = &manager->transform();
    else
        engine::Log::Error("DrawManager: no \"LineManager\" in the scene");
    shootDir_ = {};
    move = false;
}

void DrawManager::DrawLine(engine::Vector2 point) {
    const engine::Vector2 d = (point - startPoint).normalized();
    if (PowerManager::Instance()->powerups == Powerups::TRIPLE) {
        // A finger 1 unit away or closer gives 3, one 3 units away or farther gives 1, so the side
        // lines shift by 0.9 down to 0.3 and fan out more the closer the finger is.
        const float magin =
            4 - std::clamp(engine::Vector2::Distance(point, startPoint), 1.0f, 3.0f);
        for (int n = 0; n < static_cast<int>(kLines); ++n) draw(n, d, magin);
    } else {
        draw(0, d, 1);
    }
    move = true;
}

void DrawManager::HideLine() {
    pointPool.pushAllPoot();
}

void DrawManager::draw(int number, engine::Vector2 dir, float magin) {
    showPoint(number, CalculateCoordinates(number, dir, magin));
}

std::vector<engine::Vector2> DrawManager::CalculateCoordinates(int number, engine::Vector2 dir,
                                                               float magin) {
    if (number < 0 || number >= static_cast<int>(kLines)) {
        engine::Log::Error("DrawManager: no line " + std::to_string(number));
        return {};
    }
    const auto n = static_cast<std::size_t>(number);
    // Only x is shifted and the length is not restored: straight up with magin 1 becomes (0.3, 1),
    // so the dots of a side line can be spaced differently from the middle one's.
    if (number == 1) dir.x += kSideShift * magin;
    if (number == 2) dir.x -= kSideShift * magin;
    shootDir_[n] = dir;

    std::span<engine::Vector2> row = checkeAimi()[n];
    const std::size_t L = row.size();
    for (std::size_t k = 0; k < L; ++k)
        row[k] = startPoint + dir * (static_cast<float>(k) / kDotSpacing);

    auto controller = GameController::Instance();
    const uint32_t ballMask = BoardLayers::BallMask;
    const uint32_t borderMask = Known(BoardLayers::BorderMask(), "Border");
    // The cast covers the straight path as laid out above, before any bend. The loop relies on the
    // hits coming nearest first, since it stops at the first ball.
    const auto hits =
        engine::Physics2D::LinecastAll(row[0], row[L - 1], ~Known(BoardLayers::MeshMask(), "Mesh"));
    for (const engine::RaycastHit2D& hit : hits) {
        if (!hit.collider) continue;
        engine::GameObject& object = hit.collider->gameObject();
        const uint32_t layerBit = BoardLayers::MaskOf(object.layer());
        const std::string& name = object.name();
        if ((layerBit & borderMask) && name != "GameOverBorder" &&
            name != "borderForRoundedLevels") {
            const std::size_t i = FirstAtLeast(row, 0, startPoint, hit.distance);
            if (i == L) continue;
            const engine::Vector2 v = startPoint - hit.point;
            // The sign of x tells the right wall from the left, which needs the walls to stand on
            // either side of x = 0. From (0, 0) to a contact at (2, 2), v is (-2, -2), its angle
            // to up is 135, and phi of 315 turns up into about (-0.71, 0.71), the mirrored
            // direction.
            const float phi = hit.point.x > 0 ? 180 + Angle(v, {0, 1}) : Angle(v, {0, -1});
            const engine::Vector2 r = UpTurnedClockwise(phi);
            for (std::size_t s = 0; i + s < L; ++s)
                row[i + s] = hit.point + r * (static_cast<float>(s) / kDotSpacing);
            if (controller) controller->touchTheBorder[n] = true;
            // Along the mirrored direction from the wall contact.
            const engine::RaycastHit2D ball =
                engine::Physics2D::Linecast(hit.point, hit.point + r * 100, ballMask);
            if (ball) {
                // Dots from the ball onward are stacked on its contact point. When the ball lies
                // beyond the last dot, j equals L and no dot moves, yet the ball is still recorded
                // below.
                const std::size_t j = FirstAtLeast(row, i, hit.point, ball.distance);
                for (std::size_t k = j; k < L; ++k) row[k] = ball.point;
                if (controller)
                    controller->ballOnLine[n] =
                        ball.collider->gameObject().GetComponent<BallBase>();
            }
            continue;
        }
        if (layerBit & ballMask) {
            const std::size_t i = FirstAtLeast(row, 0, startPoint, hit.distance);
            for (std::size_t k = i; k < L; ++k) row[k] = hit.point;
            if (controller) controller->ballOnLine[n] = object.GetComponent<BallBase>();
            // Nothing behind the first ball matters to the line, so the remaining hits are
            // skipped.
            break;
        }
        // The top border leaves the flags as they stand, while other colliders that are neither a
        // reflecting wall nor a ball, such as GameOverBorder, clear both for this line.
        if (name == "TopBorder") continue;
        if (controller) {
            controller->touchTheBorder[n] = false;
            controller->ballOnLine[n] = nullptr;
        }
    }
    return std::vector<engine::Vector2>(row.begin(), row.end());
}

void DrawManager::showPoint(int number, const std::vector<engine::Vector2>& waypoint) {
    for (std::size_t a = 0; a < waypoint.size(); ++a) {
        engine::Ref<engine::GameObject> dot = getPoint(number, static_cast<int>(a));
        if (!dot) continue;
        // At most "point_24": short enough not to allocate.
        dot->setName("point_" + std::to_string(a));
        if (auto* sprite = dot->GetComponent<engine::SpriteRenderer>())
            sprite->color = engine::Color::white();
        if (pointParent && dot->transform().parent() != pointParent.get())
            dot->transform().SetParent(pointParent.get(), true);
        dot->transform().setPosition({waypoint[a].x, waypoint[a].y, 0});
        if (auto* point = dot->GetComponent<Point>()) {
            point->star_pos = waypoint[a];
            // The last dot has no successor and gets its own position, so the index never runs
            // past the row.
            point->next_pos = a + 1 < waypoint.size() ? waypoint[a + 1] : waypoint[a];
        }
    }
}

engine::Ref<engine::GameObject> DrawManager::getPoint(int number, int i) {
    if (number < 0 || number >= static_cast<int>(kLines) || i < 0) return nullptr;
    const auto n = static_cast<std::size_t>(number);
    const auto k = static_cast<std::size_t>(i);
    engine::Ref<engine::GameObject>* slot = nullptr;
    if (BoostManager::Instance()->AimBoost()) {
        if (k < kBoostDots) slot = &point_2[n][k];
    } else if (k < kNormalDots) {
        slot = &point_1[n][k];
    }
    if (!slot) return nullptr;
    // HideLine does not empty the slots, so a slot filled earlier is reused and only switched on
    // again; the pool is asked just when the slot is empty.
    if (!*slot) {
        *slot = pointPool.getPool();
        if (!*slot) {
            engine::Log::Error("DrawManager: no dot from \"Prefabs/Other/point_1\"");
            return nullptr;
        }
        // The dot template carries the sprite only.
        if (!(*slot)->GetComponent<Point>()) (*slot)->AddComponent<Point>();
    }
    (*slot)->SetActive(true);
    return *slot;
}

std::array<std::span<engine::Vector2>, DrawManager::kLines> DrawManager::checkeAimi() {
    if (BoostManager::Instance()->AimBoost()) return {pointPos_2[0], pointPos_2[1], pointPos_2[2]};
    return {pointPos_1[0], pointPos_1[1], pointPos_1[2]};
}

void DrawManager::checkReverMesh(engine::Vector2 star, engine::Vector2 end, int numer) {
    if (numer < 0 || numer >= static_cast<int>(kLines)) {
        engine::Log::Error("DrawManager: no line " + std::to_string(numer));
        return;
    }
    auto controller = GameController::Instance();
    if (!controller) return;
    // Each hit overwrites the same entry, so the cell of the last one remains; with no hit the
    // earlier value stays.
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::LinecastAll(star, end, Known(BoardLayers::MeshMask(), "Mesh")))
        if (hit.collider)
            controller->reverseMesh[static_cast<std::size_t>(numer)] =
                hit.collider->gameObject().GetComponent<SquareData>();
}

}  // namespace game
