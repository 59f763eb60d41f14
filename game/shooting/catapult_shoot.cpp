/*
 * Keeps the catapult slot loaded and passes boosts on to its ball. When readied, it takes the ball
 * held by the second slot, or builds one at that slot's position while moves allow, and hands it
 * to the board controller. The aim effect follows the boost manager's flag: it is hidden on each
 * reload, then set again when a ball reports its arrival. Init must find the second slot first,
 * because reloading does nothing without it.
 */
#include "game/shooting/catapult_shoot.h"

#include "game/board/ball_base.h"
#include "game/board/game_controller.h"
#include "game/shooting/boost_manager.h"
#include "game/shooting/second_shoot.h"
#include "game/shooting/shoot_controller.h"

namespace game {

namespace {

// Lifts the current ball over the queue waiting beside it.
constexpr int kCurrentBallRaise = 10;

}  // namespace

void catapultShoot::OnEnable() {
    // Each ball that reaches the catapult shows or hides the effect as the aim boost stands.
    arrived = BallBase::ArrivedInCatapult.Subscribe(
        [this](BallBase&) { enbleAimBoost(BoostManager::Instance()->AimBoost()); });
}

void catapultShoot::OnDisable() {
    arrived.Reset();
}

void catapultShoot::setBusy(BallBase* ball) {
    baseShoot::setBusy(ball);
    if (auto controller = GameController::Instance()) controller->setShootball(ball);
}

void catapultShoot::Init() {
    _secondshoot = engine::FindObjectOfType<secondShoot>();
    if (!_secondshoot)
        engine::Log::Error("catapultShoot: the scene has no secondShoot to refill from");
    aim_boost_effect = nullptr;
    aimBoostEffect();
}

engine::GameObject* catapultShoot::aimBoostEffect() {
    // Looked up again whenever the reference is empty, so a child added after Init is still found;
    // without children the result is null.
    if (!aim_boost_effect && transform().childCount() > 0)
        aim_boost_effect = &transform().GetChild(0)->gameObject();
    return aim_boost_effect.get();
}

void catapultShoot::readyShoot() {
    secondShoot* second = _secondshoot.get();
    if (!second) return;
    BallBase* ball = second->Busy();
    if (!ball || CurrentGameState() != GameState::GamePlaying) {
        // With no ball waiting, or outside GamePlaying, a fresh ball needs more than one move
        // left: 2 builds one, 1 leaves the catapult as it is.
        if (Limit() <= 1) return;
        ball = buildShooterBall(second->transform().position());
        if (!ball) return;
        second->setBusy(ball);
    }
    if (auto controller = GameController::Instance())
        controller->bounceToCatapult(ball->gameObject(), transform().position());
    setBusy(ball);
    SetBallSortingOrder(*ball, BallSortingOrder(*ball) + kCurrentBallRaise);
    enbleAimBoost(false);
    if (auto shooter = ShootController::Instance()) shooter->SetColorsForNewBall();
}

void catapultShoot::executBooster(BoostType boostType) {
    switch (boostType) {
        case BoostType::ColorBallBoost:
        case BoostType::DartBoost:
            if (BallBase* ball = Busy()) ball->setBoost(boostType);
            break;
        case BoostType::AimBoost:
            enbleAimBoost(BoostManager::Instance()->AimBoost());
            break;
        default:
            break;
    }
}

void catapultShoot::enbleAimBoost(bool show) {
    if (engine::GameObject* effect = aimBoostEffect()) effect->SetActive(show);
}

}  // namespace game
