#pragma once

#include <vector>

#include "engine/api.h"
#include "game/foundation/rezo_instance_example.h"
#include "game/levels/boost_type.h"
#include "game/levels/powerups.h"

namespace game {

class baseShoot;
class catapultShoot;
class secondShoot;
class firstShoot;

/// The ball queue under the board: refills the three slots after each shot, swaps the current
/// and next balls, hands a power or a boost to the current ball and keeps its colour among
/// those still on the board.
class ShootController : public RezoInstanceExample<ShootController> {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// Once the board is built: every launcher of the scene, in listing order, is initialised.
    void Init();
    /// Starts the refill (`readyShoot`); run each time the game enters `GamePlaying`.
    void ReadyShoot();
    /// Swaps the current and the next ball.
    void ChangeBoost();
    /// Gives the power to the current ball.
    void SetPower(Powerups powerup);
    /// Recolours the current ball when its colour has gone from the board.
    void SetColorsForNewBall();
    /// Applies a boost to the slots; the extra balls also tell the boost manager how to end.
    void executBoost(BoostType boostType);

    /// The one slot of that kind in the scene, looked up on every call; none without one.
    catapultShoot* catapult() const;
    secondShoot* second() const;
    firstShoot* first() const;

    /// The launchers: three empty entries until `Init` puts every launcher of the scene here.
    std::vector<engine::Ref<baseShoot>> shoots = std::vector<engine::Ref<baseShoot>>(3);

private:
    engine::Coroutine readyShoot();

    engine::Subscription power;
};

}  // namespace game
