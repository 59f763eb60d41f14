/*
 * Gives launcher slots their shared parts: the ball they hold, the moves left, a colour draw and
 * the building of a new ball. buildShooterBall only returns the ball; the caller puts it in the
 * slot with setBusy.
 */
#include "game/shooting/base_shoot.h"

#include "game/board/ball_base.h"
#include "game/board/game_controller.h"
#include "game/flow/game_event.h"
#include "game/levels/game_helper.h"
#include "game/levels/map_manager.h"

namespace game {

BallBase* baseShoot::Busy() const {
    return busyBall.get();
}

void baseShoot::setBusy(BallBase* ball) {
    busyBall = ball;
}

float baseShoot::Limit() {
    return MapManager::Instance()->LimitAmount();
}

ItemColor baseShoot::getRaneColor() {
    const auto colors = GameHelper::GetColorsInGame();
    // An empty list has no key to draw, so it is answered before Range and at(). With three
    // colours the keys are 0, 1 and 2.
    if (colors.empty()) return ItemColor::random;
    const int key = engine::Random::Range(0, static_cast<int>(colors.size()));
    return colors.at(key);
}

BallBase* baseShoot::buildShooterBall(engine::Vector3 pos) {
    auto controller = GameController::Instance();
    if (!controller || !controller->creatorball()) {
        engine::Log::Error(name() + ": no board controller to build a launcher ball");
        return nullptr;
    }
    // Under the camera, so that the queue stays put on screen while the board moves.
    engine::Transform* parent = nullptr;
    // The main camera comes first, then the object tagged MainCamera; with neither, the ball is
    // built with a null parent.
    if (engine::Camera* camera = engine::Camera::main())
        parent = &camera->transform();
    else if (engine::GameObject* object = engine::FindWithTag("MainCamera"))
        parent = &object->transform();
    // getRaneColor is virtual, so a slot that overrides it also decides the colour here.
    return controller->creatorball()->createrBall(pos, getRaneColor(), 1, true, parent);
}

void SetBallSortingOrder(BallBase& ball, int order) {
    if (auto* sprite = ball.GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = order;
}

// A result of 0 can mean a missing sprite or a real order of 0.
int BallSortingOrder(const BallBase& ball) {
    auto* sprite = ball.GetComponent<engine::SpriteRenderer>();
    return sprite ? sprite->sortingOrder : 0;
}

}  // namespace game
