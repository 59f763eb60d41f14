#pragma once

#include "engine/api.h"
#include "game/shooting/base_shoot.h"

namespace game {

class firstShoot;

/// The next-ball slot beside the catapult.
class secondShoot : public baseShoot {
public:
    /// Finds the first slot and builds the level's first next ball.
    void Init() override;
    /// Takes the third ball on, or a new one while moves allow, or empties.
    void readyShoot() override;

    engine::Ref<firstShoot> _firstshoot;
};

}  // namespace game
