#pragma once

#include "engine/api.h"
#include "game/flow/game_event.h"
#include "game/levels/boost_type.h"
#include "game/levels/item_color.h"

namespace game {

class BallBase;

/// One launcher slot under the board: holds the ball waiting in it and refills itself after a
/// shot.
class baseShoot : public engine::Behaviour {
public:
    /// The ball waiting in this slot, or none.
    virtual BallBase* Busy() const;
    virtual void setBusy(BallBase* ball);
    /// Once the board is built.
    virtual void Init() {}
    /// This slot's part of the refill after a shot.
    virtual void readyShoot() {}
    virtual void executBooster(BoostType /*boostType*/) {}
    /// A colour now on the board, uniformly drawn; `random` when the board holds none.
    virtual ItemColor getRaneColor();

protected:
    /// The level's remaining moves.
    static float Limit();
    /// A new launcher ball at `pos`, under the camera; none (logged by the builder) when it
    /// cannot be made.
    BallBase* buildShooterBall(engine::Vector3 pos);

    engine::Ref<BallBase> busyBall;
};

/// Sets the sorting order of the ball's sprite; a ball without one is left alone.
void SetBallSortingOrder(BallBase& ball, int order);
/// The sorting order of the ball's sprite; 0 without one.
int BallSortingOrder(const BallBase& ball);

}  // namespace game
