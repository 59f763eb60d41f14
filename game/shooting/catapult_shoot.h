#pragma once

#include "engine/api.h"
#include "game/shooting/base_shoot.h"

namespace game {

class secondShoot;

/// The catapult: its ball is the current ball, the one the next shot fires.
class catapultShoot : public baseShoot {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// Also makes the ball the board controller's ball to fire.
    void setBusy(BallBase* ball) override;
    /// Finds the second slot and the aim-boost effect (the first child).
    void Init() override;
    /// Takes the next ball (or a new one while moves allow) into the catapult.
    void readyShoot() override;
    /// The colour-ball and dart boosts go to the current ball; the aim boost shows its effect.
    void executBooster(BoostType boostType) override;
    /// Shows or hides the aim-boost effect.
    void enbleAimBoost(bool show);

    engine::Ref<engine::GameObject> aim_boost_effect;
    engine::Ref<secondShoot> _secondshoot;

private:
    engine::GameObject* aimBoostEffect();

    engine::Subscription arrived;
};

}  // namespace game
