#include "game/shooting/second_shoot.h"

#include "game/board/ball_base.h"
#include "game/board/game_controller.h"
#include "game/shooting/first_shoot.h"

namespace game {

namespace {

constexpr int kNextBallOrder = 1;

}  // namespace

void secondShoot::Init() {
    _firstshoot = engine::FindObjectOfType<firstShoot>();
    if (BallBase* ball = buildShooterBall(transform().position())) setBusy(ball);
}

void secondShoot::readyShoot() {
    if (firstShoot* first = _firstshoot.get(); first && first->Busy()) {
        BallBase* ball = first->Busy();
        if (auto controller = GameController::Instance())
            controller->bounceTo(ball->gameObject(), transform().position());
        setBusy(ball);
        // The ball has moved on: left in the first slot too, the next refill would pull it
        // back out of the catapult.
        first->setBusy(nullptr);
        SetBallSortingOrder(*ball, kNextBallOrder);
        return;
    }
    const GameState state = CurrentGameState();
    const float limit = Limit();
    const bool playing = state == GameState::GamePlaying || state == GameState::WaitForTarget;
    const bool closing = state == GameState::GameWinProccess || state == GameState::GamePlayBanner;
    if ((playing && limit > 1) || (closing && limit > 0))
        setBusy(buildShooterBall(transform().position()));
    else
        setBusy(nullptr);
}

}  // namespace game
