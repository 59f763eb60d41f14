#pragma once

#include "engine/api.h"
#include "game/flow/game_state.h"

namespace game {

/// The thrower beside the catapult: throws with every shot, cheers at a win, slumps when the
/// moves run out. Drives the animator on its own object.
class MatherAnim : public engine::Behaviour {
public:
    /// Takes the object's animator.
    void Awake() override;
    /// Hears the throws and the game state while enabled.
    void OnEnable() override;
    void OnDisable() override;

    /// A ball was thrown.
    void Throw();
    /// Back to idle when play resumes, the lose or win pose at the end of a level.
    void OnStatusChange(GameState status);
    void Idle() {}

    engine::Ref<engine::Animator> anim;

private:
    engine::Subscription threw;
    engine::Subscription status;
};

}  // namespace game
