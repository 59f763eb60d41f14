/*
 * Leads a button click and the space bar into onClickBtnArrow, which checks the game state and
 * then asks the ShootController to swap.
 */
#include "game/shooting/arrow_controller.h"

#include "game/flow/game_event.h"
#include "game/shooting/shoot_controller.h"

namespace game {

void arrowController::Awake() {
    btn_arrow = GetComponent<engine::Button>();
    // Without a Button the space bar still swaps, because Update does not use `btn_arrow`.
    if (!btn_arrow) {
        engine::Log::Error("arrowController: " + name() + " has no Button");
        return;
    }
    btn_arrow->onClick.AddListener([this] { onClickBtnArrow(); });
}

void arrowController::Update() {
    // A frozen board (a dialog holds it) takes no keys.
    if (engine::Time::timeScale() > 0 && engine::Input::GetKeyDown(engine::KeyCode::Space))
        onClickBtnArrow();
}

// The click listener captures `this`, so it must not outlive this object.
void arrowController::OnDestroy() {
    if (btn_arrow) btn_arrow->onClick.RemoveAllListeners();
}

void arrowController::onClickBtnArrow() {
    // The state test sits here so that clicks and keys obey the same rule.
    if (CurrentGameState() != GameState::GamePlaying) return;
    if (auto shooter = ShootController::Instance()) shooter->ChangeBoost();
}

}  // namespace game
