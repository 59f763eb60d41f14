/*
 * Fills or empties the third slot according to one flag, which the boost switches on and Init
 * switches off.
 */
#include "game/shooting/first_shoot.h"

#include "game/board/ball_base.h"

namespace game {

namespace {

constexpr int kThirdBallOrder = 2;

}  // namespace

void firstShoot::Init() {
    isextraBooster = false;
}

void firstShoot::readyShoot() {
    if (!isextraBooster) {
        setBusy(nullptr);
        return;
    }
    const GameState state = CurrentGameState();
    const float limit = Limit();
    const bool playing = state == GameState::GamePlaying || state == GameState::WaitForTarget;
    // During play more than 2 moves must be left, so 3 builds a ball and 2 does not; in
    // GameWinProccess 1 is enough. Otherwise the slot is left as it is.
    if (!((playing && limit > 2) || (state == GameState::GameWinProccess && limit > 0))) return;
    if (BallBase* ball = buildShooterBall(transform().position())) {
        setBusy(ball);
        SetBallSortingOrder(*ball, kThirdBallOrder);
    }
}

void firstShoot::executBooster(BoostType boostType) {
    if (boostType != BoostType::ExtraSwitchBallsBoost) return;
    isextraBooster = true;
    if (BallBase* ball = buildShooterBall(transform().position())) {
        setBusy(ball);
        SetBallSortingOrder(*ball, kThirdBallOrder);
    }
}

}  // namespace game
