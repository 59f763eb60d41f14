/*
 * Turns throw and game state events into animator parameters; without an animator each handler
 * does nothing.
 */
#include "game/shooting/mather_anim.h"

#include "game/board/game_controller.h"
#include "game/flow/game_event.h"

namespace game {

void MatherAnim::Awake() {
    anim = GetComponent<engine::Animator>();
    if (!anim) engine::Log::Error("MatherAnim: '" + name() + "' has no Animator; it stays still");
}

void MatherAnim::OnEnable() {
    threw = GameController::OnThrew.Subscribe([this] { Throw(); });
    status = GameEvent::OnStatus.Subscribe([this](GameState value) { OnStatusChange(value); });
}

void MatherAnim::OnDisable() {
    // The handlers capture this, so they must be dropped here or events would still reach a
    // disabled object.
    threw.Reset();
    status.Reset();
}

void MatherAnim::Throw() {
    if (anim) anim->SetTrigger("Throw");
}

void MatherAnim::OnStatusChange(GameState status) {
    if (!anim) return;
    switch (status) {
        case GameState::GamePlaying:
            if (!anim->GetBool("Idle")) anim->SetBool("Idle", true);
            break;
        case GameState::OutOfMoves:
            // Idle goes off before the Lose trigger and comes back on only when a GamePlaying
            // status arrives.
            anim->SetBool("Idle", false);
            anim->SetTrigger("Lose");
            break;
        case GameState::GameWinBanner:
            anim->SetTrigger("Win");
            break;
        default:
            break;
    }
}

}  // namespace game
