#include "game/board/ball_base.h"
#include "game/board/game_controller.h"

namespace game {

namespace {

// Fire reaches the cells next to the centre; grow climbs six rows, the centre's own included.
constexpr int32_t kFireRadius = 1;
constexpr int32_t kTripleRadius = 1;
constexpr int32_t kGrowRows = 6;

// Nothing was set off: the turn must still end, or play would wait for it for ever.
void EndTurnUnsetOff() {
    if (auto controller = GameController::Instance()) controller->EndTurn();
}

}  // namespace

void BallBase::excutePower(Powerups powerups, BallBase* ball,
                           const std::function<void()>& callback) {
    if (!ball || ball->destroyed() || powerups == Powerups::NONE) {
        EndTurnUnsetOff();
    } else {
        switch (powerups) {
            case Powerups::FIRE:
                executFire(kFireRadius, ball);
                break;
            case Powerups::TRIPLE:
                executTriple(ball);
                break;
            case Powerups::WATER:
                executWater(ball);
                break;
            case Powerups::GROW:
                executGrow(kGrowRows, ball);
                break;
            default:
                EndTurnUnsetOff();
                break;
        }
    }
    // At once: the sequence runs on by itself.
    if (callback) callback();
}

void BallBase::executFire(int32_t radius, BallBase* ball) {
    auto controller = GameController::Instance();
    if (!controller || !ball) return;
    controller->destAroundBall(controller->getAroundBalls(*ball, radius), true);
}

void BallBase::executTriple(BallBase* ball) {
    auto controller = GameController::Instance();
    if (!controller || !ball) return;
    controller->destAroundBall(controller->getAroundBalls(*ball, kTripleRadius), true);
}

void BallBase::executWater(BallBase* ball) {
    auto controller = GameController::Instance();
    if (!controller || !ball) return;
    controller->destroyLineBall(controller->getLineBalls(*ball), true);
}

void BallBase::executGrow(int32_t radius, BallBase* ball) {
    auto controller = GameController::Instance();
    if (!controller || !ball) return;
    controller->destroyUpLineBall(controller->getUpLine(*ball, radius), true);
}

}  // namespace game
