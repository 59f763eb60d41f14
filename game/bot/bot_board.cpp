/*
 * Copies the live board into plain cells, balls and shapes, and works out on that copy what a shot
 * would clear, drop and add to the target. `Read` fills the copy; `Land` and `Power` each mark the
 * balls a shot removes in a `gone` list and pass it to `Settle`, which finds what falls and counts
 * progress. Balls refer to each other by their place in `balls`, and the place one past the end
 * stands for the ball just landed, so per-ball lists have one extra slot. Target counters and a
 * power's reach still come from the live managers, so an outcome fits the board only as it stood
 * at the read.
 */
#include "game/bot/bot_board.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/api.h"
#include "engine/physics/shape_geometry.h"
#include "game/board/ball_base.h"
#include "game/board/board_layers.h"
#include "game/board/flight.h"
#include "game/board/game_controller.h"
#include "game/board/square_data.h"
#include "game/levels/game_editor_base.h"
#include "game/levels/map_manager.h"

namespace game {

namespace {

// A ball's neighbours touch a circle of this radius round its centre (see `ConnectNearBalls`).
constexpr float kNearRadius = 0.5f;

// The outline's centre is an offset in the object's own frame, already scaled, so it is turned by
// the object's angle before the position is added. At a quarter turn an offset of (1, 0) becomes
// (0, 1).
BotShape ToShape(const engine::Collider2D& collider) {
    const engine::Pose2D pose = engine::PoseOf(collider.transform());
    const engine::ShapeOutline outline = engine::ShapeOf(collider, pose.scale);
    const float c = std::cos(pose.angle), s = std::sin(pose.angle);
    const engine::Vector2 centre =
        pose.position + engine::Vector2{c * outline.center.x - s * outline.center.y,
                                        s * outline.center.x + c * outline.center.y};
    if (outline.kind == engine::ShapeOutline::Kind::Circle)
        return BotShape::Circle(centre, outline.radius);
    return BotShape::Box(centre, outline.halfSize, pose.angle);
}

// Accepts null, so the result of `GetComponent` can be passed straight in.
bool Live(const engine::Collider2D* collider) {
    return collider && collider->enabled() && collider->gameObject().activeInHierarchy();
}

// All three conditions must hold; a ball without a kind is not passed through.
bool PassedThrough(const ItemKind* kind) {
    return kind && kind->itemType == ItemTypes::Breakable && kind->color == ItemColor::breakable &&
           kind->appearBallAfterDestroyNum == 0;
}

// Chooses what balls hang from in `Settle`: pieces of type Rotation for ROUND, row 0 for every
// other target.
bool HeldByTop(TargetType target) {
    return target != TargetType::ROUND;
}

}  // namespace

BotBoard BotBoard::Read() {
    BotBoard board;
    board.target = MapManager::Instance()->targetType();
    std::map<const BallBase*, int> index;
    for (engine::GameObject* object : engine::FindGameObjectsWithTag("Mesh")) {
        auto* square = object->GetComponent<SquareData>();
        if (!square || !object->activeInHierarchy()) continue;
        Cell cell;
        const engine::Vector3 p = square->transform().position();
        cell.centre = {p.x, p.y};
        cell.row = square->row;
        cell.col = square->col;
        if (auto* box = object->GetComponent<engine::BoxCollider2D>()) {
            cell.box = ToShape(*box);
            cell.boxOn = Live(box);
        }
        // A ball already destroyed is left out of the index, so neighbour links to it vanish below
        // and it can hold nothing up.
        if (BallBase* ball = square->Busy(); ball && !ball->destroyed()) {
            Ball b;
            b.kind = ball->itemKind();
            // The cell is appended only at the end of this pass, so the present size is the place
            // it will get.
            b.cell = static_cast<int>(board.cells.size());
            b.row = square->row;
            const engine::Vector3 q = ball->transform().position();
            b.centre = {q.x, q.y};
            b.passThrough = PassedThrough(b.kind);
            b.live = ball;
            // Only a board ball stops a shot; one being cleared has left that layer.
            if (ball->gameObject().layer() == BoardLayers::Ball) {
                // A ball left without shapes is never touched in `Land`, but it keeps its
                // neighbour links and can still hold others up.
                if (auto* circle = ball->GetComponent<engine::CircleCollider2D>(); Live(circle))
                    b.shapes.push_back(ToShape(*circle));
                if (auto* box = ball->GetComponent<engine::BoxCollider2D>(); Live(box))
                    b.shapes.push_back(ToShape(*box));
            }
            cell.ball = static_cast<int>(board.balls.size());
            index[ball] = cell.ball;
            board.balls.push_back(std::move(b));
        }
        board.cells.push_back(cell);
    }
    // Needs a second pass: a ball may name a neighbour that was read after it, whose index did not
    // exist yet.
    for (Ball& b : board.balls)
        for (const auto& n : b.live->nearBalls())
            if (auto it = index.find(n.get()); it != index.end()) b.near.push_back(it->second);

    auto controller = GameController::Instance();
    if (engine::GameObject* border = controller ? controller->topBorder() : nullptr;
        border && border->activeInHierarchy())
        if (auto* box = border->GetComponent<engine::BoxCollider2D>(); Live(box))
            board.topBorder = ToShape(*box);
    if (auto* wall = engine::FindByName("BorderLeft"))
        board.turnLeft = wall->transform().position().x + Flight::WallMargin;
    if (auto* wall = engine::FindByName("BorderRight"))
        board.turnRight = wall->transform().position().x - Flight::WallMargin;
    return board;
}

// `cell` must be a valid index; a negative `rainbowHit` means an ordinary ball, otherwise it is
// the index of the ball hit.
BotBoard::Outcome BotBoard::Land(int cell, const ItemKind& kind, int rainbowHit) const {
    Outcome out;
    const engine::Vector2 at = cells[static_cast<size_t>(cell)].centre;
    std::vector<int> landedNear;
    for (size_t i = 0; i < balls.size(); ++i) {
        const Ball& b = balls[i];
        const bool touches = std::any_of(b.shapes.begin(), b.shapes.end(), [&](const BotShape& s) {
            return s.Distance(at) < kNearRadius;
        });
        if (touches) landedNear.push_back(static_cast<int>(i));
    }
    // With 40 balls on the board the landed one is number 40, and the lists hold 41 entries.
    const int landed = static_cast<int>(balls.size());
    std::vector<char> gone(balls.size() + 1, 0);
    // The landed ball's colour group (a rainbow's: the group of the ball it hit), flooded
    // through the neighbour lists.
    std::vector<int> group{landed};
    std::vector<char> seen(balls.size() + 1, 0);
    seen[static_cast<size_t>(landed)] = 1;
    const bool rainbow = rainbowHit >= 0;
    const ItemKind* hitKind = rainbow ? balls[static_cast<size_t>(rainbowHit)].kind : nullptr;
    if (rainbow && !hitKind) return out;
    const ItemColor color = rainbow ? hitKind->color : kind.color;
    if (rainbow) {
        group.push_back(rainbowHit);
        seen[static_cast<size_t>(rainbowHit)] = 1;
    }
    // `group` is also the queue and grows during the loop, hence indices instead of iterators. A
    // rainbow starts at the ball it hit, skipping its own neighbours: those join only if the hit
    // ball's group reaches them.
    for (size_t k = rainbow ? 1 : 0; k < group.size(); ++k) {
        const std::vector<int>& near =
            group[k] == landed ? landedNear : balls[static_cast<size_t>(group[k])].near;
        for (int n : near) {
            const ItemKind* other = balls[static_cast<size_t>(n)].kind;
            if (seen[static_cast<size_t>(n)] || !other || other->color != color) continue;
            seen[static_cast<size_t>(n)] = 1;
            group.push_back(n);
        }
    }
    // Counted for touching alone, whether or not the group clears: one Extra and two Breakable
    // neighbours give 5.
    for (int n : landedNear) {
        const ItemKind* other = balls[static_cast<size_t>(n)].kind;
        if (!other || other->color == ItemColor::Unbreakable) continue;
        if (other->itemType == ItemTypes::Extra) out.special += 3;
        if (other->itemType == ItemTypes::Breakable) ++out.special;
    }
    constexpr size_t kLeastGroup = 3;
    // The landed ball counts towards the three, so two matching balls are enough; a rainbow clears
    // even a group of two, itself and the ball it hit.
    if (group.size() >= kLeastGroup || rainbow) {
        for (int g : group) gone[static_cast<size_t>(g)] = 1;
        out.cleared = static_cast<int>(group.size());
    } else {
        out.sameNear = static_cast<int>(group.size()) - 1;
    }
    // Runs even when nothing was cleared, since the landed ball may itself have nothing to hang
    // from.
    Settle(gone, &kind, cells[static_cast<size_t>(cell)].row, landedNear, out);
    return out;
}

BotBoard::Outcome BotBoard::Power(Powerups power, int hit) const {
    Outcome out;
    auto controller = GameController::Instance();
    const BallBase* ball = balls[static_cast<size_t>(hit)].live;
    if (!controller || !ball) return out;
    std::vector<engine::Ref<BallBase>> struck;
    switch (power) {
        case Powerups::FIRE:
        case Powerups::TRIPLE:
            // This call yields cells, not balls, so free ones are skipped.
            for (const auto& cell : controller->getAroundBalls(*ball, 1))
                if (cell && cell->Busy()) struck.emplace_back(cell->Busy());
            break;
        case Powerups::WATER:
            struck = controller->getLineBalls(*ball);
            break;
        case Powerups::GROW:
            struck = controller->getUpLine(*ball, 6);
            break;
        default:
            break;
    }
    std::vector<char> gone(balls.size() + 1, 0);
    // Struck balls that the copy does not hold are ignored, and one listed twice is counted once.
    for (const auto& s : struck)
        for (size_t i = 0; i < balls.size(); ++i)
            if (balls[i].live == s.get() && !gone[i]) {
                gone[i] = 1;
                ++out.cleared;
            }
    // No landed ball here: the shot ball neither holds others up nor counts towards the target.
    Settle(gone, nullptr, 0, {}, out);
    return out;
}

// Floods outwards from the anchors through the balls that remain; whatever is not reached falls.
// The caller has already set `cleared`, so only `dropped` and `progress` are added here.
void BotBoard::Settle(std::vector<char>& gone, const ItemKind* landed, int32_t landedRow,
                      const std::vector<int>& landedNear, Outcome& out) const {
    const size_t n = balls.size();
    const bool withLanded = landed != nullptr;
    // Held: what is still joined to the top row, or to the centre piece on a turning board.
    std::vector<char> held(n + 1, 0);
    std::vector<int> stack;
    auto holds = [&](size_t i) {
        const ItemKind* kind = i == n ? landed : balls[i].kind;
        const int32_t row = i == n ? landedRow : balls[i].row;
        if (HeldByTop(target)) return row == 0;
        return kind && kind->itemType == ItemTypes::Rotation;
    };
    for (size_t i = 0; i < n + (withLanded ? 1 : 0); ++i)
        if (!gone[i] && holds(i)) {
            held[i] = 1;
            stack.push_back(static_cast<int>(i));
        }
    while (!stack.empty()) {
        const size_t i = static_cast<size_t>(stack.back());
        stack.pop_back();
        auto visit = [&](int j) {
            const size_t k = static_cast<size_t>(j);
            // Removed balls stop the flood, so nothing stays up through a gap; the `held` check
            // ends loops between neighbours.
            if (gone[k] || held[k]) return;
            held[k] = 1;
            stack.push_back(j);
        };
        if (i == n) {
            for (int j : landedNear) visit(j);
            continue;
        }
        for (int j : balls[i].near) visit(j);
        // The neighbour lists were read before this ball landed and do not name it, so the link
        // back to it comes from `landedNear`.
        if (withLanded && std::find(landedNear.begin(), landedNear.end(), static_cast<int>(i)) !=
                              landedNear.end())
            visit(static_cast<int>(n));
    }
    // The target's counters still open.
    std::map<int32_t, int32_t> open;
    // A local copy, so counting down leaves the real target counters alone.
    for (const auto& [number, count] : MapManager::Instance()->targetInfo())
        if (count > 0) open[number] = count;
    auto editor = GameEditorBase::Instance();
    auto counts = [&](const ItemKind* kind, int32_t row) {
        if (!editor || !kind) return;
        const int32_t number = MapManager::TargetNumberOf(target, kind, row, editor->itemKinds);
        // Progress stops at what is still needed: with 2 left on a counter, five matching balls
        // add 2.
        if (auto it = open.find(number); it != open.end() && it->second > 0) {
            --it->second;
            ++out.progress;
        }
    };
    for (size_t i = 0; i < n; ++i) {
        if (gone[i]) {
            counts(balls[i].kind, balls[i].row);
        } else if (!held[i]) {
            ++out.dropped;
            counts(balls[i].kind, balls[i].row);
        }
    }
    // A cleared landed ball is already in `cleared`, so only a falling one adds to `dropped`; one
    // that stays up counts for nothing.
    if (withLanded && (gone[n] || !held[n])) {
        if (!gone[n]) ++out.dropped;
        counts(landed, landedRow);
    }
}

}  // namespace game
