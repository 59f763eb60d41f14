/*
 * Decides what a landed ball sets off and whether a cluster is still held. A carried power is
 * released around the ball that was hit; otherwise a group is gathered and passed to the game
 * controller, which receives it whatever its size. Grouping and the support test both walk the
 * neighbour lists recursively, with the output list doubling as the record of visited balls, so
 * those lists must be current before a landing arrives here.
 */
#include <algorithm>

#include "game/board/ball_base.h"
#include "game/board/game_controller.h"
#include "game/board/square_data.h"
#include "game/foundation/collection_extensions.h"
#include "game/levels/map_manager.h"
#include "game/shooting/power_manager.h"

namespace game {

namespace {

using BallList = std::vector<engine::Ref<BallBase>>;

void EndTurn() {
    if (auto controller = GameController::Instance()) controller->EndTurn();
}

}  // namespace

void BallBase::afterStopball(engine::Transform* other) {
    auto controller = GameController::Instance();
    // None at the top border; a ball destroyed since the contact counts as none too.
    BallBase* hit = other ? other->GetComponent<BallBase>() : nullptr;
    if (hit && hit->destroyed()) hit = nullptr;

    const Powerups carried = power();
    if (carried != Powerups::NONE) {
        destroyBall(true, false);
        auto disarm = [] {
            auto* meter = PowerManager::Instance();
            if (meter->powerups != Powerups::NONE) meter->powerups = Powerups::NONE;
        };
        if (hit) {
            excutePower(carried, hit, disarm);
        } else {
            // Nothing to centre the power on: it is spent, and the turn ends.
            disarm();
            EndTurn();
        }
        return;
    }

    // Neighbouring stones and extras join without a colour match. Being listed already, they are
    // skipped by the flood below, so it does not spread through them.
    BallList list;
    for (const auto& n : BallList(nearBalls())) {
        if (!n || !n->itemKind()) continue;
        const ItemKind& kind = *n->itemKind();
        if (kind.color != ItemColor::Unbreakable &&
            (kind.itemType == ItemTypes::Extra || kind.itemType == ItemTypes::Breakable))
            list.push_back(n);
    }
    const bool colorBoost = ballData && ballData->colorBoost;
    const bool dartBoost = ballData && ballData->dartBoost;
    if (colorBoost) {
        if (hit) {
            // The flood starts at the hit ball and follows its colour, so this ball is entered by
            // hand. Hitting one of three connected reds gives four balls plus the stones.
            list.emplace_back(this);
            checkSameColor(*hit, list);
        } else {
            // No colour to join: the rainbow is spent; the stones beside it still react.
            destroyBall(true, false);
        }
    } else if (dartBoost) {
        destroyBall(true, false);
        // The empty callback leaves the power meter as it is, unlike a carried power, which
        // disarms it.
        if (hit) excutePower(Powerups::WATER, hit, {});
    } else {
        checkSameColor(*this, list);
    }
    if (controller) controller->DestroyBall(std::move(list));
}

// Depth-first flood. A ball is listed before its neighbours are visited, which ends the recursion
// where balls touch in a ring. A ball without a kind is added but spreads no further.
void BallBase::checkSameColor(BallBase& ball, std::vector<engine::Ref<BallBase>>& colorlist) {
    if (!CollectionExtensions::Holds(colorlist, &ball)) colorlist.emplace_back(&ball);
    const ItemKind* kind = ball.itemKind();
    if (!kind) return;
    for (const auto& n : BallList(ball.nearBalls())) {
        if (!n || !n->itemKind() || n->itemKind()->color != kind->color ||
            CollectionExtensions::Holds(colorlist, n.get()))
            continue;
        colorlist.push_back(n);
        checkSameColor(*n, colorlist);
    }
}

void BallBase::CheckNearestBall(std::vector<engine::Ref<BallBase>>& list) {
    if (!CollectionExtensions::Holds(list, this)) list.emplace_back(this);
    for (const auto& n : BallList(nearBalls())) {
        if (!n || CollectionExtensions::Holds(list, n.get())) continue;
        list.push_back(n);
        n->CheckNearestBall(list);
    }
}

// checkArray receives the whole cluster even when it is held: with five balls and one in row 0,
// balllist ends empty and checkArray holds all five. Clearing also drops entries passed in, so
// balllist should serve one cluster only.
void BallBase::checkBallNeedFail(std::vector<engine::Ref<BallBase>>& balllist,
                                 std::vector<engine::Ref<BallBase>>& checkArray) {
    CheckNearestBall(balllist);
    for (const auto& b : balllist)
        if (b && !CollectionExtensions::Holds(checkArray, b.get())) checkArray.push_back(b);
    const TargetType target = MapManager::Instance()->targetType();
    const bool heldByTop =
        target == TargetType::TOP || target == TargetType::ANIMAL || target == TargetType::FISH;
    for (const auto& b : BallList(balllist)) {
        if (!b) continue;
        if (!b->squareData()) {
            startFall();
            continue;
        }
        if (heldByTop && b->squareData()->row == 0) {
            balllist.clear();
            return;
        }
        // On ROUND levels row 0 holds nothing; a connected Rotation piece is what keeps the
        // cluster up.
        if (target == TargetType::ROUND && b->itemKind() &&
            b->itemKind()->itemType == ItemTypes::Rotation) {
            balllist.clear();
            return;
        }
    }
}

}  // namespace game
