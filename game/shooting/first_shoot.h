#pragma once

#include "engine/api.h"
#include "game/shooting/base_shoot.h"

namespace game {

/// The third slot: holds a ball only while the extra switch-balls boost is on.
class firstShoot : public baseShoot {
public:
    void Init() override;
    /// Empties the slot once the boost is spent; while it lasts, builds a new third ball as long
    /// as moves allow.
    void readyShoot() override;
    /// The extra switch-balls boost: a third ball at once.
    void executBooster(BoostType boostType) override;

    /// The extra switch-balls boost is on.
    bool isextraBooster = false;
};

}  // namespace game
