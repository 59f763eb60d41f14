#pragma once

#include "engine/api.h"
#include "game/levels/item_color.h"
#include "game/levels/powerups.h"

namespace game {

/// One power button of the game screen ("power_fire", "power_triple", "power_ice",
/// "power_leaf"). For now it holds only what the power meter reads, both set in content; the
/// game screen work completes it (a panel element with its fill image, light, animator and
/// effect, the refresh that fills it, the tap that uses the power).
class PowerItem : public engine::Behaviour {
public:
    /// Stands for this button's power in the meter's colour-to-power table; unset (0) gives no
    /// power.
    ItemColor color{};
    /// The power of this button, for the level's flag that shows or hides it.
    Powerups powerup = Powerups::NONE;
};

}  // namespace game
