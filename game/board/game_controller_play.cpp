#include <string>

#include "game/board/ball_base.h"
#include "game/board/game_controller.h"
#include "game/flow/game_event.h"
#include "game/shooting/draw_manager.h"

namespace game {

namespace {

constexpr float kSlotMove = 0.3f;
constexpr float kSlotMoveAtOnce = 0.00001f;

GameState CurrentState() {
    auto events = GameEvent::Instance();
    return events ? events->GameStatus() : GameState::Loading;
}

}  // namespace

BallBase* GameController::shootball() const {
    return shootball_.get();
}

void GameController::setShootball(BallBase* ball) {
    shootball_ = ball;
}

const std::array<engine::Vector2, 3>& GameController::shootDir() const {
    return DrawManager::Instance()->shootDir();
}

void GameController::Start() {}
void GameController::Update() {}
void GameController::shootBall(bool) {}
void GameController::shoot(int, engine::GameObject&) {}
void GameController::checkGameWinOrFailed() {}
void GameController::MoveUpDownForBall() {}
engine::Coroutine GameController::moveUpOrDown(bool, std::function<void()> callblak) {
    if (callblak) callblak();
    co_return;
}
void GameController::ballStage() {}

void GameController::bounceTo(engine::GameObject& ball, engine::Vector3 pos) {
    const GameState state = CurrentState();
    if (state == GameState::GamePlaying)
        engine::Tween::MoveTo(ball, pos, kSlotMove, engine::Ease::Linear);
    else if (state == GameState::GameWinProccess)
        engine::Tween::MoveTo(ball, pos, kSlotMoveAtOnce, engine::Ease::Linear);
}

void GameController::bounceToCatapult(engine::GameObject& ball, engine::Vector3 pos) {
    engine::Tween::MoveTo(ball, pos, kSlotMove, engine::Ease::Linear)
        .OnCompleteMessage("newBallScriptes");
}

}  // namespace game
