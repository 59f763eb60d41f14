#pragma once

#include "engine/api.h"

namespace game {

/// The title screen's way into play until the menu and map panels exist: a tap (a click), or
/// Return or Space, enters the player's current level through the game manager, once.
class TapToPlay : public engine::Behaviour {
public:
    void Update() override;
    /// Enters the stored current level, unless a scene change has begun already.
    void Play();
};

}  // namespace game
